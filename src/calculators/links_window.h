// "Aviation data links" window (menu entry 18): the list of aviation web
// links, opened in the browser, with a small editor.
#pragma once

#include <QListWidget>
#include <QTimer>

#include "app/calcwindow.h"

namespace tirvolo {

class LinksWindow : public CalcWindow {
    Q_OBJECT
public:
    LinksWindow();

    // Form state: the last online test, and 1 adding, 0 editing the selected
    // entry, -1 not editing.
    bool Online = false;
    int AddMode = -1;

    // Refreshes "Connect" from the online test (at load and every timer tick).
    void UpdateConnectButton();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override {}

private:
    void FillLinkList();
    void SetEditMode(bool editing);
    void ShowSelected();
    void Connect();
    void EditLink(int index);
    void Save();
    void ShowError(const QString& text);
    void SetAddDelete();
    int Selected() const;

    QListWidget* ListLinks = nullptr;
    QPushButton* cmdConnect = nullptr;
    QLineEdit* TitleBox = nullptr;
    QLineEdit* LinkBox = nullptr;
    std::array<QPushButton*, 6> cmdEditLink{};
    QTimer* CxTimer = nullptr;
    bool editing_ = false;
    QString rememberedTitle_;
    QString rememberedLink_;
};

}  // namespace tirvolo
