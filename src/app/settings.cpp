#include "app/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>

#include "app/inifile.h"
#include "app/safefile.h"
#include "app/startup.h"
#include "net/links.h"

namespace tirvolo {

namespace {

struct IntSetting {
    const char* section;
    const char* key;
    std::int16_t SettingsData::*field;
    std::int16_t defaultValue;
    std::int16_t minimum;
    std::int16_t maximum;
};

constexpr IntSetting kIntSettings[] = {
    {"Options", "Synchronize", &SettingsData::Synchronize, 1, 0, 1},
    {"Options", "RemindPosition", &SettingsData::RemindPosition, 0, 0, 1},
    {"Options", "AutoUpdateCheck", &SettingsData::AutoUpdateCheck, 0, 0, 1},
    {"Options", "DefaultUnitSystem", &SettingsData::DefaultUnitSystem, 0, 0, 1},
    {"Options", "DefMVYear", &SettingsData::DefMVYear, 2005, 2005, 2009},
    {"Options", "DefMVModel", &SettingsData::DefMVModel, 0, 0, 1},
    {"Options", "AutoMV", &SettingsData::AutoMV, 0, 0, 1},
    {"Options", "LTOffset", &SettingsData::LTOffset, 0, -12, 12},
    {"WinPos", "IniTop", &SettingsData::IniTop, 0, 0, 32000},
    {"WinPos", "IniLeft", &SettingsData::IniLeft, 0, 0, 32000},
};

QString TitleKey(int i) { return QStringLiteral("Title") + QString::number(i); }
QString LinkKey(int i) { return QStringLiteral("Link") + QString::number(i); }

// A number written as a field: a space in place of a plus sign (or the minus
// sign), the digits and one trailing space.
QString NumberField(int value) {
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(value < 0 ? -value : value) +
           QStringLiteral(" ");
}

// Whether a file can be created in the folder (the permission bits alone do
// not tell: they do not bind an administrator, and a read-only volume or an
// access-control list can refuse what they allow).
bool FolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("Tirvolo-probe-XXXXXX")));
    return probe.open();  // removed again when probe goes out of scope
}

QString WithTrailingSlash(QString folder) {
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

}  // namespace

std::int16_t ReadIniInt(const QString& file, const QString& section, const QString& key,
                        std::int16_t defaultValue, std::int16_t minimum, std::int16_t maximum) {
    const std::optional<IniFile> ini = IniFile::Load(file);
    if (!ini) return defaultValue;
    return ini->Int(section, key, defaultValue, minimum, maximum);
}

QString ReadIniString(const QString& file, const QString& section, const QString& key) {
    const std::optional<IniFile> ini = IniFile::Load(file);
    if (!ini) return QString();
    return ini->String(section, key);
}

namespace {

// Reads every setting of the file into Settings; the link list helpers work
// on Settings.
void LoadSettings(const std::optional<IniFile>& ini) {
    if (!ini) {
        Settings = SettingsData{};
        Settings.DBPath.clear();
        RestoreDefaultLinks();
        return;
    }

    for (const IntSetting& s : kIntSettings) {
        Settings.*(s.field) = ini->Int(QLatin1String(s.section), QLatin1String(s.key), s.defaultValue,
                                       s.minimum, s.maximum);
    }
    Settings.PrevAutoUpdate = ini->String(QStringLiteral("Options"), QStringLiteral("PrevAutoUpdate"));
    Settings.DBPath = ini->String(QStringLiteral("NavDB"), QStringLiteral("DBPath"));

    const QString links = QStringLiteral("DBLinks");
    for (int i = 0; i < kLinkSlots; ++i) {
        Settings.LinkTitle[i] = ini->String(links, TitleKey(i));
        Settings.LinkURL[i] = ini->String(links, LinkKey(i));
    }
    CompactSortLinks();
    if (Settings.LinkTitle[0].isEmpty()) RestoreDefaultLinks();
}

}  // namespace

void ReadSettings() {
    const QString path = SettingsDir + kSettingsFileName;
    RemoveReplaceLeftovers(path);
    LoadSettings(IniFile::Load(SettingsReadFile.isEmpty() ? path : SettingsReadFile));
}

SettingsData SettingsFromText(const QByteArray& text) {
    const SettingsData saved = Settings;
    LoadSettings(IniFile::Parse(text));
    SettingsData read = Settings;
    Settings = saved;
    return read;
}

QByteArray SettingsFileText(const SettingsData& s) {
    QString text;
    const auto line = [&text](const QString& l) {
        text += l;
        text += QStringLiteral("\r\n");
    };
    const auto number = [](std::int16_t v) { return QString::number(v); };
    const auto clean = [](const QString& v) { return WithoutControlCharacters(v); };

    line(QStringLiteral("[Options]"));
    line(QStringLiteral("Synchronize=") + number(s.Synchronize));
    line(QStringLiteral("RemindPosition=") + number(s.RemindPosition));
    line(QStringLiteral("AutoUpdateCheck=") + number(s.AutoUpdateCheck));
    line(QStringLiteral("PrevAutoUpdate=") + clean(s.PrevAutoUpdate));
    line(QStringLiteral("DefaultUnitSystem=") + NumberField(s.DefaultUnitSystem));
    line(QStringLiteral("DefMVYear=") + number(s.DefMVYear));
    line(QStringLiteral("DefMVModel=") + number(s.DefMVModel));
    line(QStringLiteral("AutoMV=") + number(s.AutoMV));
    line(QStringLiteral("LTOffset=") + number(s.LTOffset));
    line(QString());
    line(QStringLiteral("[WinPos]"));
    line(QStringLiteral("IniTop=") + number(s.IniTop));
    line(QStringLiteral("IniLeft=") + number(s.IniLeft));
    line(QString());
    line(QStringLiteral("[NavDB]"));
    line(QStringLiteral("DBPath=") + clean(s.DBPath));
    line(QString());
    line(QStringLiteral("[DBLinks]"));
    const int count = std::clamp<int>(s.LinkCount, 0, kLinkSlots);
    for (int i = 0; i < count; ++i) {
        line(TitleKey(i) + u'=' + clean(s.LinkTitle[i]));
        line(LinkKey(i) + u'=' + clean(s.LinkURL[i]));
    }
    return text.toUtf8();
}

bool WriteSettings(QString* reason) {
    return ReplaceFileContents(SettingsDir + kSettingsFileName, SettingsFileText(Settings), reason);
}

QString ChooseSettingsDir(const QString& appPath) { return ChooseSettingsLocation(appPath).writeDir; }

SettingsLocation ChooseSettingsLocation(const QString& appPath) {
    // An installed program shares its folder with every other program and
    // every user: its settings are each user's own, even for an administrator.
    const bool installed = !InstalledDataDir(appPath).isEmpty();
    return ChooseSettingsLocation(appPath, !installed && FolderWritable(appPath));
}

SettingsLocation ChooseSettingsLocation(const QString& appPath, bool appFolderWritable) {
    const QString fromEnvironment = qEnvironmentVariable("TIRVOLO_SETTINGS_DIR");
    if (!fromEnvironment.isEmpty()) {
        QDir().mkpath(fromEnvironment);
        return {WithTrailingSlash(fromEnvironment), QString()};
    }
    if (appFolderWritable) return {WithTrailingSlash(appPath), QString()};

    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (config.isEmpty()) return {WithTrailingSlash(appPath), QString()};
    QDir().mkpath(config);
    const QString userDir = WithTrailingSlash(config);
    const QString besideProgram = WithTrailingSlash(appPath) + kSettingsFileName;
    if (!QFileInfo::exists(userDir + kSettingsFileName) && QFileInfo(besideProgram).isFile())
        return {userDir, besideProgram};
    return {userDir, QString()};
}

}  // namespace tirvolo
