// Operating-system version codes and the minimum-system rule (Windows 2000).
#pragma once

#include <cstdint>

namespace tirvolo {

// Platform identifiers as the Windows version query reports them.
inline constexpr int kPlatformWin32s = 0;
inline constexpr int kPlatformWin32Windows = 1;  // Windows 95, 98, Me
inline constexpr int kPlatformWin32NT = 2;       // NT 3.x, 4, 2000, XP and later

// Version codes: 1 Windows 95, 2 Windows 98, 3 Windows Me, 4 NT 3.x, 5 NT 4,
// 6 Windows 2000, 7 XP, 8 Server 2003, 9 Vista, 10 Windows 7; 0 any other.
inline constexpr std::int16_t kOSOther = 0;

std::int16_t OSVersionCode(int platform, int major, int minor);

// True for the NT platform from version 5.0 (Windows 2000) on, including
// versions newer than those with a code of their own.
bool OSSupported(int platform, int major, int minor);

// Code of the running system. Off Windows, kOSOther.
std::int16_t GetOSVersion();

// Whether the running system meets the minimum; always true off Windows.
bool SystemSupported();

}  // namespace tirvolo
