#include "app/osversion.h"

#include <gtest/gtest.h>

namespace tirvolo {
namespace {

struct OSCase {
    int platform;
    int major;
    int minor;
    std::int16_t code;
    bool supported;
};

class OSVersionTest : public ::testing::TestWithParam<OSCase> {};

TEST_P(OSVersionTest, CodeAndMinimumSystem) {
    const OSCase& c = GetParam();
    EXPECT_EQ(OSVersionCode(c.platform, c.major, c.minor), c.code);
    EXPECT_EQ(OSSupported(c.platform, c.major, c.minor), c.supported);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OSVersionTest,
    ::testing::Values(
        OSCase{kPlatformWin32s, 3, 10, 0, false},
        OSCase{kPlatformWin32Windows, 4, 0, 1, false},    // 95
        OSCase{kPlatformWin32Windows, 4, 10, 2, false},   // 98
        OSCase{kPlatformWin32Windows, 4, 90, 3, false},   // Me
        OSCase{kPlatformWin32Windows, 4, 50, 0, false},   // unlisted, still refused
        OSCase{kPlatformWin32NT, 3, 51, 4, false},        // NT 3.51
        OSCase{kPlatformWin32NT, 4, 0, 5, false},         // NT 4
        OSCase{kPlatformWin32NT, 5, 0, 6, true},          // 2000
        OSCase{kPlatformWin32NT, 5, 1, 7, true},          // XP
        OSCase{kPlatformWin32NT, 5, 2, 8, true},          // Server 2003
        OSCase{kPlatformWin32NT, 5, 3, 0, true},
        OSCase{kPlatformWin32NT, 6, 0, 9, true},          // Vista
        OSCase{kPlatformWin32NT, 6, 1, 10, true},         // 7
        OSCase{kPlatformWin32NT, 6, 2, 0, true},          // 8
        OSCase{kPlatformWin32NT, 6, 3, 0, true},          // 8.1
        OSCase{kPlatformWin32NT, 10, 0, 0, true},         // 10 and 11
        OSCase{kPlatformWin32NT, 2, 0, 0, false},
        OSCase{3, 10, 0, 0, false}));                     // unknown platform

TEST(OSVersion, RunningSystemPassesTheStartupCheck) {
    EXPECT_TRUE(SystemSupported());
    const std::int16_t code = GetOSVersion();
    EXPECT_FALSE(code >= 1 && code <= 5) << code;
}

}  // namespace
}  // namespace tirvolo
