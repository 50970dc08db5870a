#include "app/settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "app/inifile.h"
#include "app/safefile.h"
#include "app/startup.h"
#include "core/bounded_read.h"
#include "core/geomag.h"
#include "app/links.h"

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
    // DefMVModel is a place in the list of models (0 IGRF-10, 1 WMM2005,
    // 2 WMM2025) and DefMVYear one of that model's years (2005..2009,
    // 2025..2029): CheckVariationSettings fits both to the models there are.
    {"Options", "DefMVYear", &SettingsData::DefMVYear, 2005, 2005, INT16_MAX},
    {"Options", "DefMVModel", &SettingsData::DefMVModel, 0, 0, INT16_MAX},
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

// A year between the models' years (2010..2024) reads as the default 2005, as
// any other year out of range; a year the chosen model is not offered for
// becomes that model's default year, so the pair always fits together.
void CheckVariationSettings(SettingsData& s) {
    if (s.DefMVModel >= MagModelCount()) s.DefMVModel = 0;
    if (!AnyMagModelOffersYear(s.DefMVYear)) s.DefMVYear = 2005;
    if (!MagModelOf(s.DefMVModel).OffersYear(s.DefMVYear))
        s.DefMVYear = static_cast<std::int16_t>(
            DefaultMagYear(s.DefMVModel, QDate::currentDate().year()));
}

// Reads every setting of the file into Settings; the link list helpers work
// on Settings.
void LoadSettings(const std::optional<IniFile>& ini) {
    if (!ini) {
        Settings = SettingsData{};
        Settings.DBPath.clear();
        // A new user gets today's variation: the newest model, this year.
        Settings.DefMVModel = static_cast<std::int16_t>(NewestMagModel());
        Settings.DefMVYear = static_cast<std::int16_t>(
            DefaultMagYear(Settings.DefMVModel, QDate::currentDate().year()));
        RestoreDefaultLinks();
        return;
    }

    for (const IntSetting& s : kIntSettings) {
        Settings.*(s.field) = ini->Int(QLatin1String(s.section), QLatin1String(s.key), s.defaultValue,
                                       s.minimum, s.maximum);
    }
    CheckVariationSettings(Settings);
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

namespace {

std::optional<UnreadSettings> gUnread;
bool gReplaceUnread = false;

// The settings file's contents; nullopt, with gUnread set when the file is
// there, when it cannot be read.
std::optional<IniFile> LoadSettingsFile(const QString& path) {
    const BoundedRead read = ReadFileBounded(QFile::encodeName(path).toStdString(),
                                             static_cast<std::size_t>(kIniMaxBytes));
    if (read) return IniFile::Parse(QByteArray(read.data.data(), static_cast<qsizetype>(read.data.size())));
    if (read.status == BoundedRead::Status::kCannotOpen && read.error == ENOENT) return std::nullopt;  // missing
    UnreadSettings unread;
    unread.path = path;
    switch (read.status) {
        case BoundedRead::Status::kTooLarge:
            unread.reason = QStringLiteral("it is ") + QString::fromStdString(read.reason);
            unread.regular = true;
            break;
        case BoundedRead::Status::kNotRegular:
            unread.reason = QStringLiteral("it is %1, not a regular file")
                                .arg(read.error == EISDIR ? QStringLiteral("a folder")
                                                          : QString::fromStdString(read.reason));
            break;
        default:
            unread.reason = QString::fromLocal8Bit(read.reason.c_str());
            unread.regular = QFileInfo(path).isFile();
            break;
    }
    gUnread = unread;
    return std::nullopt;
}

}  // namespace

void ReadSettings() {
    const QString path = SettingsDir + kSettingsFileName;
    RemoveReplaceLeftovers(path);
    gUnread.reset();
    gReplaceUnread = false;
    LoadSettings(LoadSettingsFile(SettingsReadFile.isEmpty() ? path : SettingsReadFile));
}

const UnreadSettings* UnreadSettingsFile() { return gUnread ? &*gUnread : nullptr; }

void SetReplaceUnreadSettingsFile(bool allowed) { gReplaceUnread = allowed; }

bool UnreadSettingsFileKept() {
    if (!gUnread || gReplaceUnread) return false;
    // Only the file the write would go to is at stake (the settings may be
    // read from beside the program and written to the user's own folder).
    const QFileInfo written(SettingsDir + kSettingsFileName);
    const QFileInfo unread(gUnread->path);
    return written.absoluteFilePath() == unread.absoluteFilePath() ||
           (written.exists() && unread.exists() && written.canonicalFilePath() == unread.canonicalFilePath());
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
    if (UnreadSettingsFileKept()) {
        if (reason) *reason = QStringLiteral("it could not be read at start and is kept as it was");
        return false;
    }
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
