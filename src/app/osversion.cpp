#include "app/osversion.h"

#include <QOperatingSystemVersion>
#include <QtGlobal>

namespace tirvolo {

std::int16_t OSVersionCode(int platform, int major, int minor) {
    if (platform == kPlatformWin32Windows) {
        switch (minor) {
            case 0: return 1;
            case 10: return 2;
            case 90: return 3;
            default: return kOSOther;
        }
    }
    if (platform == kPlatformWin32NT) {
        if (major == 3) return 4;
        if (major == 4) return 5;
        if (major == 5 && minor >= 0 && minor <= 2) return static_cast<std::int16_t>(6 + minor);
        if (major == 6 && minor >= 0 && minor <= 1) return static_cast<std::int16_t>(9 + minor);
    }
    return kOSOther;
}

bool OSSupported(int platform, int major, int /*minor*/) {
    return platform == kPlatformWin32NT && major >= 5;
}

std::int16_t GetOSVersion() {
#ifdef Q_OS_WIN
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return OSVersionCode(kPlatformWin32NT, os.majorVersion(), os.minorVersion());
#else
    return kOSOther;
#endif
}

bool SystemSupported() {
#ifdef Q_OS_WIN
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return OSSupported(kPlatformWin32NT, os.majorVersion(), os.minorVersion());
#else
    return true;
#endif
}

}  // namespace tirvolo
