// Helpers for tests that drive a menu window through its real widgets.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <map>

#include "app/calcform.h"
#include "app/globals.h"
#include "navdb/database.h"

namespace tirvolo::testing {

// Records what a window asks of the main menu.
class FakeHost : public MenuHost {
public:
    std::map<int, unsigned> colors;
    int labelDBEnabledCalls = 0;
    void SetItemColor(int index, unsigned color) override { colors[index] = color; }
    void SetLabelDBEnabled(bool) override { ++labelDBEnabledCalls; }
};

// Resets the program-wide state a window reads when it loads.
inline void ResetProgramState(const QString& decSep = QStringLiteral(".")) {
    Settings = SettingsData{};
    DecSep = decSep;
    DecSepCode = decSep.at(0).unicode();
    CurrentCalc = -1;
    MenuMinimized = false;
    DBState = 1;
    InputValid.clear();
    SetWaypointDatabase(&NavDBWaypointDatabase());  // as the program installs it
}

template <typename T = QWidget>
T* Child(QWidget* window, const QString& name) {
    T* w = window->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
}

inline QString Text(QWidget* window, const QString& name) {
    if (auto* label = window->findChild<QLabel*>(name)) return label->text();
    if (auto* box = window->findChild<QLineEdit*>(name)) return box->text();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return {};
}

// Types into a box as a user would: focus (selects all), then keys.
inline void Type(QWidget* window, const QString& box, const QString& keys) {
    auto* edit = Child<QLineEdit>(window, box);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// Clicks a button as a user would; option buttons and check boxes are clicked
// on their indicator, which is always inside their clickable area.
inline void Click(QWidget* window, const QString& name) {
    auto* button = Child<QAbstractButton>(window, name);
    if (!button) return;
    const bool indicator = qobject_cast<QRadioButton*>(button) || button->inherits("QCheckBox");
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      indicator ? QPoint(8, button->height() / 2) : QPoint());
}

}  // namespace tirvolo::testing
