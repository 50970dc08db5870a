#include "app/startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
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

void StoreWindowPosition(int leftTwips, int topTwips) {
    if (Settings.RemindPosition == 1) {
        Settings.IniLeft = static_cast<std::int16_t>(std::clamp(leftTwips, 0, kMaxStoredPosition));
        Settings.IniTop = static_cast<std::int16_t>(std::clamp(topTwips, 0, kMaxStoredPosition));
    } else {
        Settings.IniLeft = 0;
        Settings.IniTop = 0;
    }
}

}  // namespace tirvolo
