#include "calculators/descent_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "cli/cli.h"

using namespace tirvolo;

namespace {

struct DescentCase {
    const char* name;
    const char* fli;
    const char* flf;
    const char* ias;
    const char* mach;
    const char* wind;
    int mode;
    int bar;
    int deltaIsa;
    bool limit250;
    std::array<std::string, 4> expected;  // time, distance, initial ROD, final ROD
    const char* error;
};

DescentInputs Inputs(const DescentCase& c, const char* decSep = ".") {
    DescentInputs in;
    in.flInitialText = c.fli;
    in.flFinalText = c.flf;
    in.iasText = c.ias;
    in.machText = c.mach;
    in.windText = c.wind;
    in.mode = c.mode;
    in.bar = c.bar;
    in.deltaIsa = c.deltaIsa;
    in.limit250 = c.limit250;
    in.decSep = decSep;
    return in;
}

class DescentCalcTest : public ::testing::TestWithParam<DescentCase> {};

TEST_P(DescentCalcTest, ShowsTheResultsOrTheMessage) {
    const auto& c = GetParam();
    const DescentOutput out = CalculateDescent(Inputs(c));
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.error, c.error);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.dataR[i], c.expected[i]) << "dataR(" << i << ")";
}

const std::array<std::string, 4> kNone{};

// Expected values from a separate implementation of the planner: the ISA layers
// rebuilt from g0 M / R*, Mach numbers for a CAS found by bisection on the pitot
// relations, the segment rules and Simpson's rule written out again. Time and
// distance at a fixed rate, and the distance along a fixed slope, also follow by
// hand: 10000 ft at 2000 fpm is 5 minutes; 10000 ft at 3 degrees is 31.4 NM.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescentCalcTest,
    ::testing::Values(
        DescentCase{"Rod2000Fl100", "100", "0", "250", "", "0", 0, 20, 0, false,
                    {"0:05:00", "22.3", "fixed", "fixed"}, ""},
        // Whatever the speed, wind and temperature: still five minutes.
        DescentCase{"Rod2000Fl100WindLimitCold", "100", "0", "300", "0.80", "-50", 0, 20, 15, true,
                    {"0:05:00", "18.8", "fixed", "fixed"}, ""},
        DescentCase{"Slope3Fl100", "100", "0", "250", "", "0", 1, 30, 0, false,
                    {"0:07:01", "31.4", "1530", "1325"}, ""},
        DescentCase{"Slope3Fl100TailWind", "100", "0", "250", "", "80", 1, 30, 0, false,
                    {"0:05:25", "31.4", "1953", "1748"}, ""},
        // Mach 0.78 down to the changeover near FL296, then 280 kt.
        DescentCase{"MachThenIasRod", "350", "0", "280", "0.78", "0", 0, 20, 0, false,
                    {"0:17:30", "106.4", "fixed", "fixed"}, ""},
        DescentCase{"MachThenIasThen250Rod", "350", "0", "280", "0.78", "0", 0, 20, 0, true,
                    {"0:17:30", "103.7", "fixed", "fixed"}, ""},
        DescentCase{"MachThenIasSlope", "350", "0", "280", "0.78", "0", 1, 30, 0, false,
                    {"0:18:09", "109.9", "2383", "1484"}, ""},
        // The 250 kt segment slows the end: the final rate is that of 250 kt.
        DescentCase{"MachThenIasThen250Slope", "350", "0", "280", "0.78", "0", 1, 30, 0, true,
                    {"0:19:07", "109.9", "2383", "1325"}, ""},
        DescentCase{"WarmHeadWindSlope", "390", "50", "300", "0.80", "-40", 1, 25, 10, true,
                    {"0:21:35", "128.2", "1897", "1030"}, ""},
        // FLfin at FL100 or above: no 250 kt segment even when checked.
        DescentCase{"LimitAboveFl100", "390", "120", "300", "0.80", "30", 0, 35, -20, true,
                    {"0:07:43", "56.1", "fixed", "fixed"}, ""},
        DescentCase{"Fastest", "650", "0", "1500", "", "150", 1, 75, 40, false,
                    {"0:01:32", "81.3", "78309", "23123"}, ""},
        // FLini at or below FL100 with the limit: one 250 kt segment.
        DescentCase{"Only250Segment", "80", "20", "300", "", "0", 1, 40, 0, true,
                    {"0:03:10", "14.1", "1980", "1817"}, ""},
        DescentCase{"MaxRodLowSpeed", "100", "0", "50", "", "0", 0, 50, 0, false,
                    {"0:02:00", "0.7", "fixed", "fixed"}, ""},
        // Mach 0.26 in the isothermal layer against 149 kt of head wind: a
        // fraction of a foot per minute, ten hours and more.
        DescentCase{"MoreThanTenHours", "650", "600", "50", "0.26", "-149", 1, 15, 0, false,
                    {">10 h", "31.4", "0", "0"}, ""},
        DescentCase{"EqualLevels", "100", "100", "250", "", "0", 0, 20, 0, false, kNone,
                    "Invalid FL data (FLf >= FLi)"},
        DescentCase{"FinalAboveInitial", "100", "200", "250", "", "0", 0, 20, 0, false, kNone,
                    "Invalid FL data (FLf >= FLi)"},
        DescentCase{"NoChangeover", "350", "0", "300", "0.30", "0", 0, 20, 0, false, kNone,
                    "Invalid changeover data"},
        DescentCase{"LowSpeedForRod", "100", "0", "50", "", "0", 0, 50, -90, false, kNone,
                    "Too low speed for ROD"},
        DescentCase{"LowSpeedForWindRod", "100", "0", "100", "", "-150", 0, 50, 0, false, kNone,
                    "Too low speed for wind speed"},
        DescentCase{"LowSpeedForSlope", "100", "0", "140", "", "-150", 1, 15, 0, false, kNone,
                    "Too low speed for slope"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescentCalc, MessagesComeInTheirOrder) {
    // Equal levels and a Mach number that never meets the IAS: the levels first.
    DescentCase c{"", "100", "100", "300", "0.30", "-150", 0, 50, -90, false, kNone, ""};
    EXPECT_EQ(CalculateDescent(Inputs(c)).error, kDescentInvalidLevels);
    // A bad changeover and too low a speed for the rate: the changeover first.
    c.flf = "0";
    EXPECT_EQ(CalculateDescent(Inputs(c)).error, kDescentInvalidChangeover);
    // Too low a speed for the rate and for the wind: the rate first.
    c.mach = "";
    c.ias = "50";
    EXPECT_EQ(CalculateDescent(Inputs(c)).error, kDescentLowSpeedForRod);
    // Along a slope the wind check comes before the slope check. Within the
    // boxes' ranges no descent is slow enough to fail it; check the rule alone.
    EXPECT_EQ(DescentSpeedError(kFixedSlope, 75, 19, -150), kDescentLowSpeedForWind);
    EXPECT_EQ(DescentSpeedError(kFixedSlope, 75, 21, -150), kDescentLowSpeedForSlope);
    EXPECT_EQ(DescentSpeedError(kFixedSlope, 75, 160, -150), "");
    EXPECT_EQ(DescentSpeedError(kFixedRod, 50, 49, -150), kDescentLowSpeedForRod);
    EXPECT_EQ(DescentSpeedError(kFixedRod, 50, 60, -150), kDescentLowSpeedForWind);
    EXPECT_EQ(DescentSpeedError(kFixedRod, 50, 60, 0), "");
}

TEST(DescentCalc, SpeedChecksRefuseValuesThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(DescentSpeedError(kFixedRod, 20, nan, 0), kDescentLowSpeedForRod);
    EXPECT_EQ(DescentSpeedError(kFixedSlope, 30, nan, 0), kDescentLowSpeedForWind);
    EXPECT_EQ(DescentSpeedError(kFixedRod, 20, 300, nan), kDescentLowSpeedForWind);
}

TEST(DescentCalc, FixedRodTimeDoesNotDependOnSpeedWindOrTemperature) {
    for (const char* ias : {"200", "250", "320"})
        for (const char* wind : {"-60", "0", "90"})
            for (int dIsa : {-30, 0, 25}) {
                DescentCase c{"", "100", "0", ias, "", wind, 0, 20, dIsa, false, kNone, ""};
                const DescentOutput out = CalculateDescent(Inputs(c));
                EXPECT_EQ(out.dataR[0], "0:05:00") << ias << " " << wind << " " << dIsa;
            }
}

TEST(DescentCalc, SlopeDistanceDoesNotDependOnSpeedOrWind) {
    for (const char* ias : {"200", "250", "320"})
        for (const char* wind : {"-60", "0", "90"}) {
            DescentCase c{"", "100", "0", ias, "", wind, 1, 30, 0, false, kNone, ""};
            EXPECT_EQ(CalculateDescent(Inputs(c)).dataR[1], "31.4") << ias << " " << wind;
        }
}

TEST(DescentCalc, CommaSeparator) {
    DescentCase c{"", "350", "0", "280", "0,78", "0", 1, 30, 0, false, kNone, ""};
    const DescentOutput out = CalculateDescent(Inputs(c, ","));
    EXPECT_EQ(out.dataR[1], "109,9");
    EXPECT_EQ(out.dataR[0], "0:18:09");
}

TEST(DescentCalc, RefusesWhatTheBoxesRefuse) {
    DescentCase c{"", "651", "0", "250", "", "0", 0, 20, 0, false, kNone, ""};
    EXPECT_FALSE(CalculateDescent(Inputs(c)).calculated);
    c.fli = "100";
    c.wind = "";
    EXPECT_FALSE(CalculateDescent(Inputs(c)).calculated);
    c.wind = "151";
    EXPECT_FALSE(CalculateDescent(Inputs(c)).calculated);
    c.wind = "-150";
    c.bar = 2;
    EXPECT_FALSE(CalculateDescent(Inputs(c)).calculated);
    c.mode = 1;
    c.bar = 76;
    EXPECT_FALSE(CalculateDescent(Inputs(c)).calculated);
}

struct StepCase {
    double top, bottom;
    int steps;
};

class DescentStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(DescentStepTest, StepsGrowWithTheBand) {
    EXPECT_EQ(DescentStepCount(GetParam().top, GetParam().bottom), GetParam().steps)
        << GetParam().top << " " << GetParam().bottom;
}

INSTANTIATE_TEST_SUITE_P(
    Bands, DescentStepTest,
    ::testing::Values(StepCase{0, 0, 4}, StepCase{9999, 0, 4}, StepCase{10000, 0, 6},
                      StepCase{19999, 0, 6}, StepCase{30000, 10000.4, 8}, StepCase{30000, 10000.6, 6},
                      StepCase{29999, 0, 8}, StepCase{30000, 0, 10}, StepCase{39999, 0, 10},
                      StepCase{40000, 0, 12}, StepCase{49999, 0, 12}, StepCase{50000, 0, 14},
                      StepCase{65000, 0, 14}));

TEST(DescentSegments, MachIasAnd250) {
    // Changeover between the initial level and FL100: Mach, IAS, then 250 kt.
    DescentSegments s = DescentSegmentTable(35000, 0, true, 29000, true);
    EXPECT_EQ(s.top, (std::array<double, 3>{35000, 29000, 10000}));
    EXPECT_EQ(s.bottom, (std::array<double, 3>{29000, 10000, 0}));
    // Changeover above FLini: no Mach segment.
    s = DescentSegmentTable(25000, 5000, true, 29000, false);
    EXPECT_FALSE(s.Used(0));
    EXPECT_EQ(s.top[1], 25000);
    EXPECT_EQ(s.bottom[1], 5000);
    EXPECT_FALSE(s.Used(2));
    // Above 20000 m counts as above FLini.
    s = DescentSegmentTable(65000, 0, true, -2, false);
    EXPECT_FALSE(s.Used(0));
    EXPECT_EQ(s.top[1], 65000);
    // Changeover below the bottom of the upper part: Mach down to that bottom.
    s = DescentSegmentTable(35000, 12000, true, 8000, false);
    EXPECT_EQ(s.top[0], 35000);
    EXPECT_EQ(s.bottom[0], 12000);
    EXPECT_FALSE(s.Used(1));
    s = DescentSegmentTable(35000, 0, true, 8000, true);
    EXPECT_EQ(s.bottom[0], 10000);
    EXPECT_FALSE(s.Used(1));
    EXPECT_EQ(s.top[2], 10000);
    // No Mach number: IAS all the way.
    s = DescentSegmentTable(35000, 0, false, 0, false);
    EXPECT_FALSE(s.Used(0));
    EXPECT_EQ(s.top[1], 35000);
    EXPECT_EQ(s.bottom[1], 0);
    // FLini at or below FL100 with the limit: one 250 kt segment.
    s = DescentSegmentTable(10000, 2000, true, 29000, true);
    EXPECT_FALSE(s.Used(0));
    EXPECT_FALSE(s.Used(1));
    EXPECT_EQ(s.top[2], 10000);
    EXPECT_EQ(s.bottom[2], 2000);
    // A changeover exactly at FLini: a Mach segment of zero length.
    s = DescentSegmentTable(30000, 0, true, 30000, false);
    EXPECT_EQ(s.top[0], 30000);
    EXPECT_EQ(s.bottom[0], 30000);
    EXPECT_EQ(s.top[1], 30000);
}

TEST(DescentCalc, LimitNeedsAFastIasAndALowFinalLevel) {
    // IAS 250 or less, or the box unchecked: the same as without the limit.
    for (const char* ias : {"250", "240"}) {
        DescentCase with{"", "200", "0", ias, "", "0", 1, 30, 0, true, kNone, ""};
        DescentCase without = with;
        without.limit250 = false;
        EXPECT_EQ(CalculateDescent(Inputs(with)).dataR, CalculateDescent(Inputs(without)).dataR);
    }
    DescentCase with{"", "200", "0", "251", "", "0", 1, 30, 0, true, kNone, ""};
    DescentCase without = with;
    without.limit250 = false;
    EXPECT_NE(CalculateDescent(Inputs(with)).dataR, CalculateDescent(Inputs(without)).dataR);
}

TEST(DescentTime, WholeSecondsAndTenHours) {
    EXPECT_EQ(DescentTimeText(0), "0:00:00");
    EXPECT_EQ(DescentTimeText(300), "0:05:00");
    EXPECT_EQ(DescentTimeText(3661), "1:01:01");
    EXPECT_EQ(DescentTimeText(59.5), "0:01:00");  // halves to even: 60
    EXPECT_EQ(DescentTimeText(58.5), "0:00:58");  // 58
    EXPECT_EQ(DescentTimeText(35998.5), "9:59:58");
    EXPECT_EQ(DescentTimeText(35999.4), "9:59:59");
    EXPECT_EQ(DescentTimeText(35999.5), ">10 h");
    EXPECT_EQ(DescentTimeText(36000), ">10 h");
    EXPECT_EQ(DescentTimeText(3e9), ">10 h");  // more than a 32-bit integer holds
    EXPECT_EQ(DescentTimeText(1e300), ">10 h");
    EXPECT_EQ(DescentTimeText(std::numeric_limits<double>::infinity()), ">10 h");
}

TEST(DescentBar, ReadoutsAndModes) {
    EXPECT_EQ(DescentBarReadout(kFixedRod, 20, "."), "-2000");
    EXPECT_EQ(DescentBarReadout(kFixedRod, 3, "."), "-300");
    EXPECT_EQ(DescentBarReadout(kFixedSlope, 30, "."), "3.0");
    EXPECT_EQ(DescentBarReadout(kFixedSlope, 15, ","), "1,5");
    // The rate bar, at load and chosen again after the slope: 300 fpm at the
    // left to 5000 fpm at the right, read as -300 to -5000.
    for (const DescentBarSetup& rod : {DescentLoadBar(), DescentModeBar(kFixedRod)}) {
        EXPECT_EQ(rod.caption, "ROD (fpm)");
        EXPECT_EQ(rod.toolTip, "Rate of descent (fpm; -300 to -5000)");
        EXPECT_EQ(rod.min, 3);
        EXPECT_EQ(rod.max, 50);
        EXPECT_EQ(rod.value, 20);
        EXPECT_FALSE(rod.reversed);
    }
    const DescentBarSetup slope = DescentModeBar(kFixedSlope);
    EXPECT_EQ(slope.caption, "Slope (°)");
    EXPECT_EQ(slope.toolTip, "Descent slope (degrees relative to ground; 1.5 to 7.5)");
    EXPECT_EQ(slope.min, 15);
    EXPECT_EQ(slope.max, 75);
    EXPECT_EQ(slope.value, 30);
    EXPECT_FALSE(slope.reversed);
    int v = 0;
    EXPECT_TRUE(DescentRodValueFromText("2000", v));
    EXPECT_EQ(v, 20);
    EXPECT_TRUE(DescentRodValueFromText("300", v));
    EXPECT_TRUE(DescentRodValueFromText("5000", v));
    for (const char* bad : {"200", "5100", "2050", "-2000", "02000", "", "2000.0", "abc"})
        EXPECT_FALSE(DescentRodValueFromText(bad, v)) << bad;
}

std::string Cli(const std::vector<std::string>& args, int& status) {
    std::ostringstream out, err;
    status = RunCli(args, out, err);
    return out.str() + err.str();
}

TEST(DescentCli, FixedRateAndSlope) {
    int status = 0;
    EXPECT_EQ(Cli({"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250", "--rod",
                   "2000"},
                  status),
              "Time (h:mm:ss): 0:05:00\nDistance (NM): 22.3\nInitial ROD (fpm): fixed\n"
              "Final ROD (fpm): fixed\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Cli({"descent", "--fl-initial", "350", "--fl-final", "0", "--ias", "280", "--mach",
                   "0.78", "--slope", "3.0", "--limit-250", "--json"},
                  status),
              "{\"time\":\"0:19:07\",\"distance\":109.9,\"rod_initial\":2383,\"rod_final\":1325}\n");
    EXPECT_EQ(Cli({"descent", "--fl-initial", "100", "--fl-final", "100", "--ias", "250", "--rod",
                   "2000", "--json"},
                  status),
              "{\"error\":\"Invalid FL data (FLf >= FLi)\"}\ntirvolo-cli: Invalid FL data (FLf >= FLi)\n");
    EXPECT_EQ(status, 3) << "refused as the window refuses it";
}

TEST(DescentCli, RefusesBadLines) {
    int status = 0;
    const std::vector<std::string> base = {"descent", "--fl-initial", "100", "--fl-final", "0",
                                           "--ias", "250"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    std::string text = Cli(with({}), status);
    EXPECT_EQ(status, 2) << text;
    text = Cli(with({"--rod", "2000", "--slope", "3"}), status);
    EXPECT_EQ(status, 2) << text;
    text = Cli(with({"--rod", "2050"}), status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("--rod must be a whole number from 300 to 5000 in steps of 100"),
              std::string::npos)
        << text;
    text = Cli(with({"--slope", "7.6"}), status);
    EXPECT_EQ(status, 2) << text;
    text = Cli(with({"--rod", "2000", "--wind", "-151"}), status);
    EXPECT_EQ(status, 2) << text;
    text = Cli(with({"--rod", "2000", "--delta-isa", "41"}), status);
    EXPECT_EQ(status, 2) << text;
}

}  // namespace
