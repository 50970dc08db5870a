#include "app/about_window.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLocale>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/conventions.h"
#include "app/help.h"
#include "app/globals.h"
#include "app/platform.h"
#include "app/startup.h"
#include "net/webaccess.h"

namespace tirvolo {

namespace {

QString FileUrl(const QString& name) {
    QString base = Q(UpdateBaseUrl());
    if (base.isEmpty()) return QString();
    if (!base.endsWith(u'/')) base += u'/';
    return base + name;
}

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Offers the update over the program's window: true for Yes.
bool OfferUpdate(QWidget* owner, int latest) {
    return MessageBoxes().ShowOver(owner, Q(NewVersionMessage(latest)), kAppTitle, MessageIcon::Information,
                                   MessageButtons::YesNo) != MessageAnswer::No;
}

// Shows the update window; closes the main window when the update is installed.
void UpdateAndMaybeEnd(QWidget* menu, int offered) {
    FrmUpdate update(menu, offered);
    update.exec();
    if (UpdateDone && menu) menu->close();
}

bool Fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

// No version: 0, and why.
int NoVersion(QString* failure, const QString& text) {
    if (failure) *failure = text;
    return 0;
}

}  // namespace

int GetLatestVersion() { return GetLatestVersion(nullptr); }

int GetLatestVersion(QString* failure) {
    const QString url = FileUrl(QStringLiteral("TirvoloVerInfo.txt"));
    if (url.isEmpty()) return NoVersion(failure, QStringLiteral("This build has no update source"));
    QString text;
    WebResult fetch;
    GetUrlText(url, text, &fetch);
    if (fetch.Complete()) {
        if (const int version = VersionFromText(text.toStdString())) return version;
        return NoVersion(failure, QStringLiteral("Unable to retrieve version data"));
    }
    if (fetch.failure == WebFailure::Offline) return NoVersion(failure, QStringLiteral("No internet connection"));
    const QString why = WebFailureText(fetch);
    return NoVersion(failure, why.isEmpty() ? QStringLiteral("Unable to retrieve version data") : why);
}

bool RunUpdate(int offeredVersion, const UpdateProgress& progress, QString* error) {
    return RunUpdateWith(QCoreApplication::applicationFilePath(), TrustedUpdateKey(), offeredVersion, progress,
                         error);
}

bool RunUpdateWith(const QString& exe, const std::optional<SignatureKey>& key, int offeredVersion,
                   const UpdateProgress& progress, QString* error) {
    if (!Online().IsOnline()) return Fail(error, QStringLiteral("No internet connection"));
    const QString newUrl = FileUrl(QStringLiteral("Tirvolo.new"));
    if (newUrl.isEmpty()) return Fail(error, QStringLiteral("This build has no update source"));
    if (!key) return Fail(error, QStringLiteral("This build has no key to check an update with"));
    if (offeredVersion <= kCurrentVersion) return Fail(error, QStringLiteral("No newer version was offered"));

    const QString folder = QFileInfo(exe).absolutePath();
    // An installed program's folder belongs to the package manager.
    if (!FolderWritable(Local(folder)))
        return Fail(error, QStringLiteral("The program's folder %1 cannot be written; "
                                          "a program installed by a package manager is updated by it")
                               .arg(QDir::toNativeSeparators(folder)));
    const QString fresh = folder + QStringLiteral("/Tirvolo.new");
    const QString signature = fresh + QStringLiteral(".minisig");
    const QString backup = folder + QStringLiteral("/Tirvolo.bak");
    UpdateFiles files;
    files.exe = Local(exe);
    files.fresh = Local(fresh);
    files.signature = Local(signature);
    files.backup = Local(backup);

    for (const QString& path : {backup, fresh, signature})
        if (!DeleteFileIfExists(path))
            return Fail(error, QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(path)));
    const auto discard = [&] {
        DeleteFileIfExists(fresh);
        DeleteFileIfExists(signature);
    };
    // The executable streams into its file; the signature is a few lines.
    DownloadOptions program;
    program.maxBytes = kMaxUpdateBytes;
    program.idleTimeoutMs = kUpdateIdleTimeoutMs;
    program.totalTimeoutMs = kUpdateTotalTimeoutMs;
    program.progress = progress;
    DownloadOptions small;
    small.maxBytes = 64 * 1024;
    small.idleTimeoutMs = kUpdateIdleTimeoutMs;
    small.totalTimeoutMs = 2 * kUpdateIdleTimeoutMs;
    WebResult fetch;
    const auto failed = [&](const QString& name) {
        discard();
        if (fetch.failure == WebFailure::Cancelled) return Fail(error, QStringLiteral("Cancelled; nothing was changed"));
        QString why = WebFailureText(fetch);
        if (why.isEmpty()) why = QStringLiteral("the download failed");
        return Fail(error, QStringLiteral("%1: %2").arg(name, why));
    };
    if (!DownloadToFile(newUrl, fresh, program, &fetch)) return failed(QStringLiteral("Tirvolo.new"));
    if (!DownloadToFile(newUrl + QStringLiteral(".minisig"), signature, small, &fetch))
        return failed(QStringLiteral("Tirvolo.new.minisig"));
    std::string why;
    if (InstallUpdate(files, *key, offeredVersion, &why)) return true;
    return Fail(error, Q(why));
}

bool AutomaticUpdateCheck(QWidget* menu) {
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (Settings.AutoUpdateCheck != 1 || Settings.PrevAutoUpdate == today || !Online().IsOnline())
        return false;
    Settings.PrevAutoUpdate = today;
    const int latest = GetLatestVersion();
    if (latest < 1 || latest <= kCurrentVersion) return false;
    QGuiApplication::restoreOverrideCursor();
    if (OfferUpdate(menu, latest)) UpdateAndMaybeEnd(menu, latest);
    return true;
}

void ShowAboutAndUpdate(QWidget* menu) {
    int offered = 0;
    {
        FrmAbout about(menu);
        about.exec();
        offered = about.OfferedVersion;
    }
    if (!UpdateRequested) return;
    // Acted on once: a later About window asks again before anything is downloaded.
    UpdateRequested = false;
    UpdateAndMaybeEnd(menu, offered);
}

void CentreOnWindow(QWidget* dialog, const QWidget* menu) {
    dialog->adjustSize();
    if (!menu) return;
    const QRect m = menu->frameGeometry();
    const QRect own = dialog->frameGeometry();
    int left = m.left() + (m.width() - own.width()) / 2;
    const int top = m.top() + (m.height() - own.height()) / 2;
    if (left < 0) left = 0;
    dialog->move(left, top);
}

// ---- About ------------------------------------------------------------------

FrmAbout::FrmAbout(QWidget* menu) : QDialog(menu), menu_(menu) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Tirvolo"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Tirvolo aviation calculator"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = new QLabel(QStringLiteral("Version ") + QString::fromStdString(VersionText(kCurrentVersion)), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    MarkClickable(Label3);
    Label3->setText(QStringLiteral("Web page"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setCursor(Qt::PointingHandCursor);
    SetTextColor(Label3, 0xC00000);
    QFont link = Label3->font();
    link.setUnderline(true);
    Label3->setFont(link);
    Label3->installEventFilter(this);
    LblUpdate = new QLabel(this);
    LblUpdate->setObjectName(QStringLiteral("LblUpdate"));
    LblUpdate->setMinimumWidth(240);
    CmdUpdate = new QPushButton(QStringLiteral("Check for update"), this);
    CmdUpdate->setObjectName(QStringLiteral("CmdUpdate"));
    CmdHelp = new QPushButton(QStringLiteral("Help"), this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setToolTip(QStringLiteral("Getting started with Tirvolo (F1 opens the page of the window in front)"));
    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    for (QLabel* l : {Label1, Label2, Label3, LblUpdate}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdUpdate);
    buttons->addWidget(CmdHelp);
    buttons->addWidget(CmdClose);
    layout->addLayout(buttons);
    connect(CmdUpdate, &QPushButton::clicked, this, [this] { CmdUpdate_Click(); });
    connect(CmdHelp, &QPushButton::clicked, this, [] { OpenHelpPage(QString::fromLatin1(kGettingStartedPage)); });
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OpenHelpPage(QString::fromLatin1(kGettingStartedPage));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnWindow(this, menu_);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
        Label3_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAbout::CmdUpdate_Click() {
    if (WebTransferRunning()) return;
    LblUpdate->setText(QStringLiteral("Checking.."));
    LblUpdate->repaint();
    UpdateRequested = false;
    CmdUpdate->setEnabled(false);  // no second check while this one runs
    const auto done = [this](const QString& text) {
        LblUpdate->setText(text);
        CmdUpdate->setEnabled(true);
    };
    if (!Online().IsOnline()) return done(QStringLiteral("No internet connection"));
    QString failure;
    const int latest = GetLatestVersion(&failure);
    if (latest == 0) return done(failure);
    if (latest <= kCurrentVersion) return done(QStringLiteral("No update available"));
    done(QStringLiteral("A new version is available"));
    if (OfferUpdate(menu_ ? menu_ : this, latest)) {
        OfferedVersion = latest;
        UpdateRequested = true;
        accept();
    }
}

void FrmAbout::Label3_Click() {
    LblUpdate->clear();
    if (!Online().IsOnline()) {
        LblUpdate->setText(QStringLiteral("No internet connection"));
        return;
    }
    const QString page = Q(HomePageUrl());
    if (!page.isEmpty()) Browser().OpenUrl(page);
}

// ---- Update -------------------------------------------------------------------

FrmUpdate::FrmUpdate(QWidget* menu, int offeredVersion)
    : QDialog(menu),
      menu_(menu),
      offered_(offeredVersion),
      exe_(QCoreApplication::applicationFilePath()),
      key_(TrustedUpdateKey()) {
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Tirvolo Update"));
    auto* layout = new QVBoxLayout(this);
    LblUpdate = new QLabel(this);
    LblUpdate->setObjectName(QStringLiteral("LblUpdate"));
    LblUpdate->setAlignment(Qt::AlignCenter);
    LblUpdate->setMinimumWidth(320);
    LblUpdate->setWordWrap(true);
    ProgressUpdate = new QProgressBar(this);
    ProgressUpdate->setObjectName(QStringLiteral("ProgressUpdate"));
    ProgressUpdate->setRange(0, 1);
    ProgressUpdate->setValue(0);
    ProgressUpdate->setTextVisible(true);
    ProgressUpdate->setFormat(QString());
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setEnabled(false);
    layout->addWidget(LblUpdate);
    layout->addWidget(ProgressUpdate);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, [this] { Timer_Timer(); });
    Timer->start();
}

void FrmUpdate::SetTarget(const QString& exePath, const std::optional<SignatureKey>& key) {
    exe_ = exePath;
    key_ = key;
}

void FrmUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnWindow(this, menu_);
}

void FrmUpdate::reject() {
    if (running_) {
        cmdCancel_Click();
        return;
    }
    // Before the download starts (Escape at once) or after it ended.
    Timer->stop();
    QDialog::reject();
}

void FrmUpdate::cmdCancel_Click() {
    if (!running_) return;
    cancelled_ = true;
    cmdCancel->setEnabled(false);
    AbortWebTransfer();
}

void FrmUpdate::ShowProgress(qint64 received, qint64 total) {
    const QLocale locale;
    if (total > 0) {
        // In KiB, so the bar's int range holds every size allowed.
        ProgressUpdate->setRange(0, static_cast<int>((total + 1023) / 1024));
        ProgressUpdate->setValue(static_cast<int>(qMin(received, total) / 1024));
        ProgressUpdate->setFormat(QStringLiteral("%1 of %2").arg(locale.formattedDataSize(received),
                                                                  locale.formattedDataSize(total)));
    } else {
        ProgressUpdate->setRange(0, 0);  // length unknown: a busy bar
        ProgressUpdate->setFormat(locale.formattedDataSize(received));
    }
}

void FrmUpdate::Timer_Timer() {
    Timer->stop();
    LblUpdate->setText(QStringLiteral("Update in progress, please wait.."));
    LblUpdate->repaint();
    running_ = true;
    cancelled_ = false;
    cmdCancel->setEnabled(true);
    QString error;
    const bool installed = RunUpdateWith(
        exe_, key_, offered_, [this](qint64 received, qint64 total) { ShowProgress(received, total); }, &error);
    running_ = false;
    cmdCancel->setEnabled(false);
    if (installed) {
        LblUpdate->setText(QStringLiteral("Update completed..please restart"));
        UpdateDone = true;
    } else if (cancelled_) {
        LblUpdate->setText(QStringLiteral("Update cancelled; nothing was changed"));
    } else {
        LblUpdate->setText(QStringLiteral("Tirvolo update has failed") +
                           (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
    }
    CentreOnWindow(this, menu_);  // sized to its text again
    LblUpdate->repaint();
    cmdClose->setEnabled(true);
    cmdClose->setFocus();
}

}  // namespace tirvolo
