// Stand-ins for the platform services and for menu windows, for tests of the
// main window and the startup and exit sequences.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/calcform.h"
#include "app/platform.h"

namespace tirvolo::testing {

struct Message {
    QString text;
    QString title;
    MessageIcon icon;
    MessageButtons buttons;
};

// Answers every message box with OK and keeps what was shown.
class RecordingMessageBoxes : public MessageBoxService {
public:
    std::vector<Message> shown;
    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override {
        shown.push_back({text, title, icon, buttons});
        return MessageAnswer::Ok;
    }
};

// The window under the mouse pointer, as the test says.
class FakeCursorWindows : public CursorWindowService {
public:
    QWidget* under = nullptr;
    QWidget* WindowUnderCursor() override { return under; }
};

// A single-instance lock that is always free.
class FreeInstance : public InstanceLock {
public:
    bool TryAcquire() override { return true; }
};

// A small window behind a menu entry that counts its loads and unloads.
class FakeForm : public CalcForm {
public:
    explicit FakeForm(int index)
        : CalcForm(index, QStringLiteral("frmData%1").arg(index), QStringLiteral("Fake %1").arg(index)) {}
    int loads = 0;
    int unloads = 0;

protected:
    void BuildWindow(QWidget* window) override { window->resize(180, 120); }
    void FormLoad() override { ++loads; }
    void FormUnload() override { ++unloads; }
};

}  // namespace tirvolo::testing
