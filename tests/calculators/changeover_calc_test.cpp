#include "calculators/changeover_calc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/cli.h"

using namespace tirvolo;

namespace {

struct ChangeoverCase {
    const char* name;
    const char* ias;
    const char* mach;
    const char* decSep;
    const char* altitude;
    const char* level;
    const char* error;
};

// Altitudes worked out separately from the subsonic pitot relation
// (1 + 0.2 M^2)^3.5 - 1 and the ISA pressure profile of the two lowest layers.
class ChangeoverCalcTest : public ::testing::TestWithParam<ChangeoverCase> {};

TEST_P(ChangeoverCalcTest, ShowsAltitudeLevelAndMessage) {
    const auto& c = GetParam();
    const ChangeoverOutput out = CalculateChangeover({c.ias, c.mach, c.decSep});
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR[0], c.altitude);
    EXPECT_EQ(out.dataR[1], c.level);
    EXPECT_EQ(out.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeoverCalcTest,
    ::testing::Values(
        ChangeoverCase{"Ias300Mach080", "300", "0.80", ".", "30595", "305", ""},
        ChangeoverCase{"Ias250Mach078", "250", "0.78", ".", "37426", "375", ""},
        // The Mach number would be reached below sea level.
        ChangeoverCase{"Ias300Mach030", "300", "0.30", ".", "NA", "NA",
                       "No calculable changeover level"},
        // Above 20000 m.
        ChangeoverCase{"Ias100Mach300", "100", "3.00", ".", ">65000", ">650", ""},
        // 34920 ft is level 349, rounded up to 350; 30098 ft is 301, down to 300.
        ChangeoverCase{"Ias280Mach082", "280", "0.82", ".", "34920", "350", ""},
        ChangeoverCase{"Ias320Mach084", "320", "0.84", ".", "30098", "300", ""},
        ChangeoverCase{"CommaSeparator", "300", "0,8", ",", "30595", "305", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    double altitudeFt;
    long long level;
};

class ChangeoverLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ChangeoverLevelTest, RoundsToAMultipleOfFive) {
    EXPECT_EQ(ChangeoverFlightLevel(GetParam().altitudeFt), GetParam().level)
        << GetParam().altitudeFt;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ChangeoverLevelTest,
    ::testing::Values(LevelCase{30700, 305}, LevelCase{30800, 310}, LevelCase{30600, 305},
                      LevelCase{30900, 310}, LevelCase{31000, 310}, LevelCase{30500, 305},
                      LevelCase{30100, 300}, LevelCase{30200, 300}, LevelCase{30300, 305},
                      // Hundreds of feet go to a whole number with halves to even first:
                      // 302.5 is 302 (down to 300), 303.5 is 304 (up to 305).
                      LevelCase{30250, 300}, LevelCase{30350, 305}, LevelCase{30749, 305},
                      LevelCase{0, 0}, LevelCase{149, 0}, LevelCase{250, 0}, LevelCase{350, 5}));

TEST(ChangeoverCalc, RefusesTextsTheBoxesRefuse) {
    EXPECT_FALSE(CalculateChangeover({"49", "0.8", "."}).calculated);
    EXPECT_FALSE(CalculateChangeover({"300", "3.01", "."}).calculated);
    EXPECT_FALSE(CalculateChangeover({"300", "", "."}).calculated);
    EXPECT_FALSE(CalculateChangeover({"300", "0,8", "."}).calculated);
}

TEST(ChangeoverCalc, EveryAcceptedPairGivesNumbersOrTheWindowsTexts) {
    // No pair in the boxes' ranges may show anything but digits, "NA" or ">...".
    for (int ias = 50; ias <= 1500; ias += 50)
        for (int m = 5; m <= 300; m += 5) {
            const std::string mach = std::to_string(m / 100) + "." + (m % 100 < 10 ? "0" : "") +
                                     std::to_string(m % 100);
            const ChangeoverOutput out = CalculateChangeover({std::to_string(ias), mach, "."});
            ASSERT_TRUE(out.calculated);
            for (const std::string& text : out.dataR) {
                EXPECT_TRUE(text == "NA" || text == ">65000" || text == ">650" ||
                            text.find_first_not_of("0123456789") == std::string::npos)
                    << ias << " " << mach << " " << text;
            }
        }
}

std::string Cli(const std::vector<std::string>& args, int& status) {
    std::ostringstream out, err;
    status = RunCli(args, out, err);
    return out.str() + err.str();
}

TEST(ChangeoverCli, PrintsLevelAndMessage) {
    int status = 0;
    EXPECT_EQ(Cli({"changeover", "--ias", "300", "--mach", "0.80"}, status),
              "Pressure Altitude (ft): 30595\nFlight level: 305\n");
    EXPECT_EQ(status, 0);
    // Refused as the window refuses it: its message, status 3; with --json also
    // the object holding the message.
    EXPECT_EQ(Cli({"changeover", "--ias", "300", "--mach", "0.30"}, status),
              "tirvolo-cli: No calculable changeover level\n");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(Cli({"changeover", "--ias", "300", "--mach", "0.30", "--json"}, status),
              "{\"error\":\"No calculable changeover level\"}\ntirvolo-cli: No calculable changeover level\n");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(Cli({"changeover", "--ias", "100", "--mach", "3"}, status),
              "Pressure Altitude (ft): >65000\nFlight level: >650\n");
}

TEST(ChangeoverCli, RefusesOutOfRange) {
    int status = 0;
    const std::string text = Cli({"changeover", "--ias", "40", "--mach", "0.8"}, status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("--ias must be a whole number from 50 to 1500"), std::string::npos) << text;
    Cli({"changeover", "--ias", "300"}, status);
    EXPECT_EQ(status, 2);
}

}  // namespace
