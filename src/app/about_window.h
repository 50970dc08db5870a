// The About window frmAbout, the update window frmUpdate, and the version
// check the About window and the main window's first tick make.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "update/update.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tirvolo {

// The version published on the update server ("TirvoloVerInfo.txt"), or 0
// when it cannot be had (no server configured, offline, an unusable file).
int GetLatestVersion();

// Downloads the new executable and its signature beside the running one,
// checks the signature against the key built into the program and puts the
// new file in the executable's place, keeping the old one as "Tirvolo.bak".
// Refused before anything is downloaded when the program folder cannot be
// written (a package manager owns it). True when the new executable is installed.
bool RunUpdate();
// The same for a given executable and trusted key (the tests' own).
bool RunUpdateWith(const QString& exePath, const std::optional<SignatureKey>& key);

// The first tick's daily check: once a day, when AutoUpdateCheck is on and
// the machine is online. True when it offered an update (the tick ends there);
// closes the main window when an update was installed.
bool AutomaticUpdateCheck(QWidget* menu);

// The version label's click: the About window, then the update window when
// the user asked for an update, then the end of the program when it was
// installed.
void ShowAboutAndUpdate(QWidget* menu);

// Places a dialog centred on the main window, never left of the screen's edge.
void CentreOnWindow(QWidget* dialog, const QWidget* menu);

class FrmAbout : public QDialog {
public:
    explicit FrmAbout(QWidget* menu);

    void CmdUpdate_Click();
    void Label3_Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LblUpdate = nullptr;
    QPushButton* CmdUpdate = nullptr;
    QPushButton* CmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* menu_;
};

class FrmUpdate : public QDialog {
public:
    explicit FrmUpdate(QWidget* menu);

    void Timer_Timer();

    QLabel* LblUpdate = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* Timer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* menu_;
};

}  // namespace tirvolo
