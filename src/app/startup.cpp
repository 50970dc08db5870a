#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <csignal>
#include <optional>

#include "app/globals.h"
#include "app/osversion.h"
#include "app/platform.h"
#include "app/safefile.h"
#include "app/settings.h"
#include "core/atmosphere.h"
#include "app/links.h"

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
        // A lock that cannot be used safely says why; otherwise another
        // instance holds it.
        QString text = InstanceGuard().FailureText();
        if (text.isEmpty())
            text = QStringLiteral("Another instance of Tirvolo is already running") + QChar(10) +
                   QStringLiteral("The program will not start");
        MessageBoxes().Show(text, kAppTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    if (!SystemSupported()) {
        MessageBoxes().Show(QStringLiteral("Tirvolo doesn't support OS prior to Windows 2000"), kAppTitle,
                            MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    return true;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void InitProgramState() {
    IgnoreFileSizeSignal();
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
    TellUnreadSettings();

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

QString UnreadSettingsText(const UnreadSettings& unread, bool replaceable, const QString& writtenTo) {
    QString text = QStringLiteral("The settings file %1 could not be read: %2.").arg(unread.path, unread.reason) +
                   QChar(10) + QStringLiteral("Tirvolo starts with the default settings and leaves that file as it is.");
    if (!writtenTo.isEmpty())
        return text + QChar(10) + QStringLiteral("The settings of this session are saved to %1.").arg(writtenTo);
    if (replaceable)
        return text + QChar(10) + QStringLiteral("Replace it with the settings of this session when Tirvolo ends?");
    return text + QChar(10) + QStringLiteral("The settings of this session will not be saved.");
}

void TellUnreadSettings() {
    const UnreadSettings* unread = UnreadSettingsFile();
    if (!unread) return;
    if (!UnreadSettingsFileKept()) {
        // Read from one place, written to another: nothing is overwritten.
        MessageBoxes().Show(UnreadSettingsText(*unread, false, SettingsDir + kSettingsFileName), kAppTitle,
                            MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (!unread->regular) {
        MessageBoxes().Show(UnreadSettingsText(*unread, false, QString()), kAppTitle, MessageIcon::Exclamation,
                            MessageButtons::Ok);
        return;
    }
    const MessageAnswer answer = MessageBoxes().Show(UnreadSettingsText(*unread, true, QString()), kAppTitle,
                                                     MessageIcon::Exclamation, MessageButtons::YesNoDefaultNo);
    SetReplaceUnreadSettingsFile(answer == MessageAnswer::Yes);
}

bool SaveSettingsAtExit() {
    // The user was told at start that this file stays as it is.
    if (UnreadSettingsFileKept()) return false;
    // A file that already holds, byte for byte, what would be written is left
    // as it is: replacing it would change nothing on the disk but cost the
    // flushes that make a replacement safe.
    const QByteArray text = SettingsFileText(Settings);
    if (const std::optional<QByteArray> current = ReadRegularFile(SettingsDir + kSettingsFileName, text.size());
        current && *current == text)
        return true;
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

}  // namespace tirvolo
