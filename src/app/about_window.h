// The About window frmAbout, the update window frmUpdate, and the version
// check the About window and the main window's first tick make.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "update/update.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tirvolo {

// The version published on the update server ("TirvoloVerInfo.txt"), or 0
// when it cannot be had (no server configured, offline, an unusable file).
int GetLatestVersion();
// The same; when it gives 0, failure receives the About window's text for
// it: "This build has no update source", "No internet connection", what kept
// the server from answering, or "Unable to retrieve version data" for a file
// that is not a version.
int GetLatestVersion(QString* failure);

// Bytes of the new executable received so far and its announced length (-1
// when the server gives none).
using UpdateProgress = std::function<void(qint64 received, qint64 total)>;

// Downloads the new executable and its signature beside the running one,
// checks them against the key built into the program and the version that
// was offered (offeredVersion), and puts the new file in the executable's
// place, keeping the old one as "Tirvolo.bak". Refused before anything is
// downloaded when the program folder cannot be written (a package manager
// owns it). True when the new executable is installed; otherwise error
// receives why, a sentence for the user.
bool RunUpdate(int offeredVersion, const UpdateProgress& progress = {}, QString* error = nullptr);
// The same for a given executable and trusted key (the tests' own).
bool RunUpdateWith(const QString& exePath, const std::optional<SignatureKey>& key, int offeredVersion,
                   const UpdateProgress& progress = {}, QString* error = nullptr);

// How long the new executable's download may go without a byte, and take at
// most (megabytes, not a four-character text).
inline constexpr int kUpdateIdleTimeoutMs = 30000;
inline constexpr int kUpdateTotalTimeoutMs = 30 * 60 * 1000;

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
    QPushButton* CmdHelp = nullptr;  // the "Getting started" page
    QPushButton* CmdClose = nullptr;
    // The version the user accepted with Yes (0: none).
    int OfferedVersion = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* menu_;
};

// The update window: the status, the download's progress (bytes received of
// the announced length) with a Cancel button, and Close once it is over.
class FrmUpdate : public QDialog {
public:
    FrmUpdate(QWidget* menu, int offeredVersion);

    void Timer_Timer();
    void cmdCancel_Click();

    // Updates this executable with this key instead of the running program
    // with the built-in one.
    void SetTarget(const QString& exePath, const std::optional<SignatureKey>& key);

    QLabel* LblUpdate = nullptr;
    QProgressBar* ProgressUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* Timer = nullptr;

    // Escape and the title bar's close button cancel a running download
    // instead of leaving it behind a closed window.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowProgress(qint64 received, qint64 total);

    QWidget* menu_;
    int offered_;
    QString exe_;
    std::optional<SignatureKey> key_;
    bool running_ = false;
    bool cancelled_ = false;
};

}  // namespace tirvolo
