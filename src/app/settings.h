// "Tirvolo.ini": reading, writing and where it lives.
#pragma once

#include <QString>
#include <cstdint>

#include "app/globals.h"

namespace tirvolo {

inline const QString kSettingsFileName = QStringLiteral("Tirvolo.ini");

// Private-profile reading rules: section and key names without regard to case,
// values trimmed, the first of a repeated key wins, integers from their leading
// digits.
std::int16_t ReadIniInt(const QString& file, const QString& section, const QString& key,
                        std::int16_t defaultValue, std::int16_t minimum, std::int16_t maximum);
QString ReadIniString(const QString& file, const QString& section, const QString& key);

// Loads every setting into Settings from SettingsReadFile, or from the file in
// SettingsDir when that is empty (defaults when the file is missing or cannot
// be read). First removes what an interrupted write of the file left beside it.
// A file that is there but cannot be read as settings (larger than
// kIniMaxBytes, no permission, a folder, FIFO or device) is remembered as
// UnreadSettingsFile; WriteSettings then leaves it as it is unless
// SetReplaceUnreadSettingsFile(true) allows it.
void ReadSettings();

// The settings file the last ReadSettings found but could not read, and why.
struct UnreadSettings {
    QString path;
    QString reason;        // "it is larger than 1048576 bytes", "Permission denied", "it is a folder"
    bool regular = false;  // a regular file, which a write could replace
};
// nullptr when the file was read or is missing.
const UnreadSettings* UnreadSettingsFile();
// Whether WriteSettings may write over that file (the user agreed).
void SetReplaceUnreadSettingsFile(bool allowed);
// Whether WriteSettings would write into that file and is not allowed to.
bool UnreadSettingsFileKept();
// The settings a file's text holds, as ReadSettings reads them.
SettingsData SettingsFromText(const QByteArray& text);
// Writes Settings to the file in SettingsDir, whole or not at all. Returns
// false, with the reason when wanted, and leaves any previous file byte for
// byte as it was when it cannot be written, or when it is a file that could
// not be read at start and may not be replaced (UnreadSettingsFileKept).
bool WriteSettings(QString* reason = nullptr);

// The text of the file WriteSettings writes (CR LF line ends, UTF-8). Control
// characters in string values are left out, so every value stays on its line.
QByteArray SettingsFileText(const SettingsData& s);

// Chooses SettingsDir: the TIRVOLO_SETTINGS_DIR environment variable when set,
// else, for an installed program (one with an installation's data folder
// beside it, see InstalledDataDir) the per-user configuration folder, else
// AppPath when that folder can be written, else the per-user configuration
// folder (created when missing). Always ends in "/".
QString ChooseSettingsDir(const QString& appPath);

// Where the settings are read from and written to.
struct SettingsLocation {
    QString writeDir;  // SettingsDir
    QString readFile;  // SettingsReadFile: empty for the file in writeDir
};
// The same choice. Where the program folder cannot be written, the settings
// are written to the per-user folder and read from the per-user file when it
// exists, else from the file beside the program (a user's settings installed
// there are not lost). appFolderWritable is the program folder's state.
SettingsLocation ChooseSettingsLocation(const QString& appPath, bool appFolderWritable);
SettingsLocation ChooseSettingsLocation(const QString& appPath);

}  // namespace tirvolo
