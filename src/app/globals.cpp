#include "app/globals.h"

namespace tirvolo {

SettingsData Settings;
QString AppPath;
QString DataPath;
QString SettingsDir;
QString SettingsReadFile;
QString DecSep = QStringLiteral(".");
int DecSepCode = '.';
std::int32_t CurrentCalc = -1;
bool MenuMinimized = false;
std::vector<bool> InputValid;
std::int16_t DBState = 1;
QString DBName;
bool UpdateRequested = false;
bool UpdateDone = false;

}  // namespace tirvolo
