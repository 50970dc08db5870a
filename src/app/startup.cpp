#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/globals.h"
#include "app/osversion.h"
#include "app/platform.h"
#include "app/settings.h"
#include "core/atmosphere.h"
#include "net/links.h"

namespace tirvolo {

namespace {

// Highest window position the settings file reads back (IniTop, IniLeft).
constexpr int kMaxStoredPosition = 32000;

// The part of a window that must lie on a screen for it to count as visible.
constexpr int kTitleStripHeight = 24;
constexpr int kMinVisibleWidth = 48;
constexpr int kMinVisibleHeight = 12;

}  // namespace

bool StartupChecks() {
    if (!InstanceGuard().TryAcquire()) {
        MessageBoxes().Show(QStringLiteral("Another instance of Tirvolo is already running") + QChar(10) +
                                QStringLiteral("The program will not start"),
                            kAppTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    if (!SystemSupported()) {
        MessageBoxes().Show(QStringLiteral("Tirvolo doesn't support OS prior to Windows 2000"), kAppTitle,
                            MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    return true;
}

void InitProgramState() {
    AppPath = QCoreApplication::applicationDirPath();
    if (!AppPath.endsWith(u'/')) AppPath += u'/';
    DataPath = InstalledDataDir(AppPath);
    if (DataPath.isEmpty()) DataPath = AppPath;

    // The separator the locale writes into 0.5: "0.5" or "0,5".
    const QString half = QLocale().toString(0.5);
    DecSep = half.size() >= 2 ? half.mid(1, 1) : QStringLiteral(".");
    DecSepCode = DecSep.at(0).unicode();

    SetDefaultLinks();
    InitAtmosphereTables();

    if (SettingsDir.isEmpty()) {
        const SettingsLocation location = ChooseSettingsLocation(AppPath);
        SettingsDir = location.writeDir;
        SettingsReadFile = location.readFile;
    }
    ReadSettings();

    // The previous executable a self-update kept.
    QFile::remove(AppPath + QStringLiteral("Tirvolo.bak"));
}

QString InstalledDataDir(const QString& appPath) {
#ifdef TIRVOLO_DATA_FROM_BINDIR
    const QString dir = QDir::cleanPath(QDir(appPath).filePath(QStringLiteral(TIRVOLO_DATA_FROM_BINDIR)));
    if (QFileInfo(dir).isDir()) return dir + u'/';
#else
    (void)appPath;
#endif
    return QString();
}

void StoreWindowPosition(int leftTwips, int topTwips) {
    if (Settings.RemindPosition == 1) {
        Settings.IniLeft = static_cast<std::int16_t>(std::clamp(leftTwips, 0, kMaxStoredPosition));
        Settings.IniTop = static_cast<std::int16_t>(std::clamp(topTwips, 0, kMaxStoredPosition));
    } else {
        Settings.IniLeft = 0;
        Settings.IniTop = 0;
    }
}

QString SettingsNotSavedText(const QString& path, const QString& reason) {
    return QStringLiteral("The settings could not be saved to %1: %2.").arg(path, reason) + QChar(10) +
           QStringLiteral("The changes made in this session are lost; nothing on the disk was changed.");
}

bool SaveSettingsAtExit() {
    QString reason;
    if (WriteSettings(&reason)) return true;
    MessageBoxes().Show(SettingsNotSavedText(SettingsDir + kSettingsFileName, reason), kAppTitle,
                        MessageIcon::Exclamation, MessageButtons::Ok);
    return false;
}

bool PositionVisible(const QRect& frame, const QList<QRect>& availableAreas) {
    const QRect strip(frame.left(), frame.top(), frame.width(), std::min(frame.height(), kTitleStripHeight));
    const int needWidth = std::min(strip.width(), kMinVisibleWidth);
    const int needHeight = std::min(strip.height(), kMinVisibleHeight);
    for (const QRect& area : availableAreas) {
        const QRect seen = strip.intersected(area);
        if (!seen.isEmpty() && seen.width() >= needWidth && seen.height() >= needHeight) return true;
    }
    return false;
}

bool KeepOnScreen(QWidget* window) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || PositionVisible(window->frameGeometry(), areas)) return false;
    window->move(primary->availableGeometry().topLeft());
    return true;
}

}  // namespace tirvolo
