#include "app/about_window.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/conventions.h"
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

// Offers the update: true for Yes.
bool OfferUpdate(int latest) {
    return MessageBoxes().Show(Q(NewVersionMessage(latest)), kAppTitle, MessageIcon::Information,
                               MessageButtons::YesNo) != MessageAnswer::No;
}

// Shows the update window; closes the main window when the update is installed.
void UpdateAndMaybeEnd(QWidget* menu) {
    FrmUpdate update(menu);
    update.exec();
    if (UpdateDone && menu) menu->close();
}

}  // namespace

int GetLatestVersion() {
    const QString url = FileUrl(QStringLiteral("TirvoloVerInfo.txt"));
    if (url.isEmpty()) return 0;
    QString text;
    if (GetUrlText(url, text) != kWebOk) return 0;
    return VersionFromText(text.toStdString());
}

bool RunUpdate() { return RunUpdateWith(QCoreApplication::applicationFilePath(), TrustedUpdateKey()); }

bool RunUpdateWith(const QString& exe, const std::optional<SignatureKey>& key) {
    if (!Online().IsOnline()) return false;
    const QString newUrl = FileUrl(QStringLiteral("Tirvolo.new"));
    if (!key || newUrl.isEmpty()) return false;

    const QString folder = QFileInfo(exe).absolutePath();
    // An installed program's folder belongs to the package manager.
    if (!FolderWritable(Local(folder))) return false;
    UpdateFiles files;
    files.exe = Local(exe);
    files.fresh = Local(folder + QStringLiteral("/Tirvolo.new"));
    files.signature = Local(folder + QStringLiteral("/Tirvolo.new.minisig"));
    files.backup = Local(folder + QStringLiteral("/Tirvolo.bak"));

    const QString fresh = folder + QStringLiteral("/Tirvolo.new");
    const QString signature = fresh + QStringLiteral(".minisig");
    if (!DeleteFileIfExists(folder + QStringLiteral("/Tirvolo.bak")) || !DeleteFileIfExists(fresh) ||
        !DeleteFileIfExists(signature))
        return false;
    if (!DownloadToFile(newUrl, fresh) || !DownloadToFile(newUrl + QStringLiteral(".minisig"), signature)) {
        DeleteFileIfExists(fresh);
        DeleteFileIfExists(signature);
        return false;
    }
    return InstallUpdate(files, *key);
}

bool AutomaticUpdateCheck(QWidget* menu) {
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (Settings.AutoUpdateCheck != 1 || Settings.PrevAutoUpdate == today || !Online().IsOnline())
        return false;
    Settings.PrevAutoUpdate = today;
    const int latest = GetLatestVersion();
    if (latest < 1 || latest <= kCurrentVersion) return false;
    QGuiApplication::restoreOverrideCursor();
    if (OfferUpdate(latest)) UpdateAndMaybeEnd(menu);
    return true;
}

void ShowAboutAndUpdate(QWidget* menu) {
    {
        FrmAbout about(menu);
        about.exec();
    }
    if (!UpdateRequested) return;
    // Acted on once: a later About window asks again before anything is downloaded.
    UpdateRequested = false;
    UpdateAndMaybeEnd(menu);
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
    Label2 = new QLabel(QStringLiteral("Version 2.32"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Web page"), this);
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
    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    for (QLabel* l : {Label1, Label2, Label3, LblUpdate}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdUpdate);
    buttons->addWidget(CmdClose);
    layout->addLayout(buttons);
    connect(CmdUpdate, &QPushButton::clicked, this, [this] { CmdUpdate_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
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
    const int latest = GetLatestVersion();
    if (latest == 0) return done(QStringLiteral("Unable to retrieve version data"));
    if (latest <= kCurrentVersion) return done(QStringLiteral("No update available"));
    done(QStringLiteral("A new version is available"));
    if (OfferUpdate(latest)) {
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

FrmUpdate::FrmUpdate(QWidget* menu) : QDialog(menu), menu_(menu) {
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Tirvolo Update"));
    auto* layout = new QVBoxLayout(this);
    LblUpdate = new QLabel(this);
    LblUpdate->setObjectName(QStringLiteral("LblUpdate"));
    LblUpdate->setAlignment(Qt::AlignCenter);
    LblUpdate->setMinimumWidth(260);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setEnabled(false);
    layout->addWidget(LblUpdate);
    layout->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, [this] { Timer_Timer(); });
    Timer->start();
}

void FrmUpdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnWindow(this, menu_);
}

void FrmUpdate::Timer_Timer() {
    Timer->stop();
    LblUpdate->setText(QStringLiteral("Update in progress, please wait.."));
    LblUpdate->repaint();
    if (RunUpdate()) {
        LblUpdate->setText(QStringLiteral("Update completed..please restart"));
        UpdateDone = true;
    } else {
        LblUpdate->setText(QStringLiteral("Tirvolo update has failed"));
    }
    LblUpdate->repaint();
    cmdClose->setEnabled(true);
}

}  // namespace tirvolo
