// Program-wide settings and variables. They are written by the part of the
// program that owns them and read everywhere else; everything runs on the one
// user-interface thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tirvolo {

inline constexpr int kLinkSlots = 15;

// The in-memory copy of "Tirvolo.ini". Defaults are those of a missing key
// (and of a missing file, but for the magnetic variation's model and year).
struct SettingsData {
    std::int16_t Synchronize = 1;
    std::int16_t RemindPosition = 0;
    std::int16_t AutoUpdateCheck = 0;
    QString PrevAutoUpdate;
    std::int16_t DefaultUnitSystem = 0;  // 0 metric, 1 US units
    std::int16_t DefMVYear = 2005;       // 2005..2009 or 2025..2029, fitting the model
    std::int16_t DefMVModel = 0;         // 0 IGRF-10, 1 WMM2005, 2 WMM2025
                                         // (a missing file: WMM2025, this year)
    std::int16_t AutoMV = 0;
    std::int16_t LTOffset = 0;           // -12..12 hours
    std::int16_t IniTop = 0;             // twips
    std::int16_t IniLeft = 0;            // twips
    QString DBPath;
    std::array<QString, kLinkSlots> LinkTitle;
    std::array<QString, kLinkSlots> LinkURL;
    std::int16_t LinkCount = 0;
};

extern SettingsData Settings;

// Folder of the executable, ending in the platform's separator ("/").
extern QString AppPath;
// Folder of the program's data files, ending in "/": the data folder of the
// installation ("<prefix>/share/tirvolo/") when the program runs installed,
// else AppPath.
extern QString DataPath;
// Folder that "Tirvolo.ini" is written to: AppPath, or the per-user
// configuration folder when AppPath cannot be written or the program runs
// installed.
extern QString SettingsDir;
// The file the settings are read from when it is not the one in SettingsDir
// (a read-only program folder's "Tirvolo.ini" before the per-user one exists);
// empty otherwise.
extern QString SettingsReadFile;
// The locale's decimal separator and its character code.
extern QString DecSep;
extern int DecSepCode;
// Menu index of the open calculator window, -1 when none.
extern std::int32_t CurrentCalc;
extern bool MenuMinimized;
// One flag per validated input box of the open window.
extern std::vector<bool> InputValid;
// Waypoint database: 0 loaded, -1 check passed and load pending, 1 none usable.
extern std::int16_t DBState;
extern QString DBName;
extern bool UpdateRequested;
extern bool UpdateDone;

// Window colours: 24-bit numbers with red in the low byte.
inline constexpr unsigned kColorNormal = 0xD0D0D0;
inline constexpr unsigned kColorHighlight = 0xE0F0FF;
inline constexpr unsigned kColorOpen = 0xD0D0FF;
inline constexpr unsigned kColorInvalidText = 0x0000C0;  // dark red (192)
inline constexpr unsigned kColorValidText = 0x008000;    // green (32768)
inline constexpr unsigned kColorCalcEnabled = 0xD0FFD0;  // light green
inline constexpr unsigned kColorErrorBack = 0x505050;   // dark grey behind error texts (80, 80, 80)

// Positions and sizes are kept in twips: 15 twips per device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

// Version number as major * 100 + minor (set by the build from the
// project's version).
inline constexpr int kVersionMajor = TIRVOLO_VERSION_MAJOR;
inline constexpr int kVersionMinor = TIRVOLO_VERSION_MINOR;
inline constexpr std::int16_t CurrentVersion = kVersionMajor * 100 + kVersionMinor;

}  // namespace tirvolo
