// tirvolo-cli wind, turn, racetrack and holding.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

using namespace tirvolo;

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunLine(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
    int status = 0;  // 3: the window refuses the calculation with its message
};

class PatternCliGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PatternCliGood, Prints) {
    const CliRun r = RunLine(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
    if (GetParam().status == 3) {
        // The window's message on standard error as well.
        const std::string message = GetParam().expected.substr(10, GetParam().expected.size() - 13);
        EXPECT_EQ(r.err, "tirvolo-cli: " + message + "\n");
    } else {
        EXPECT_EQ(r.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternCliGood,
    ::testing::Values(
        GoodCase{"WindKnownJson",
                 {"wind", "known", "--tas", "100", "--track", "360", "--wind-dir", "90",
                  "--wind-speed", "20", "--json"},
                 "{\"ground_speed\":98,\"heading\":12,\"wind_correction_angle\":12,\"head_tail\":-2}\n"},
        GoodCase{"WindUnknownInconsistent",
                 {"wind", "unknown", "--tas", "100", "--ground-speed", "100", "--track", "10",
                  "--heading", "200", "--json"},
                 "{\"error\":\"Inconsistent results, check input\"}\n", 3},
        GoodCase{"WindRunway",
                 {"wind", "runway", "--runway", "270", "--wind-dir", "240", "--wind-speed", "20"},
                 "Crosswind (kts): -10\nHead/Tail wind (kts): -17\n"},
        GoodCase{"Turn",
                 {"turn", "--tas", "120", "--rate", "3", "--bank-limit", "25"},
                 "Bank (°): 18.2\nRate (°/s): 3.00\nRadius (NM): 0.637\ng-load: 1.05\n"},
        GoodCase{
            "TurnAnticipationJson",
            {"turn", "--tas", "120", "--intercept", "30", "--distance", "10", "--json"},
            "{\"bank\":18.2,\"rate\":3.0,\"radius\":0.637,\"load_factor\":1.05,\"anticipation\":0.5,"
            "\"final_distance\":9.7}\n"},
        GoodCase{
            "RacetrackNoWind",
            {"racetrack", "--tas", "120", "--outbound", "180", "--wind-dir", "0", "--wind-speed",
             "0", "--json"},
            "{\"outbound_turn\":60.0,\"outbound_leg\":60.0,\"inbound_turn\":60.0,\"inbound_leg\":60.0,"
            "\"outbound_heading\":180.0,\"inbound_heading\":0.0,\"total\":\"04:00\",\"turn_rate\":3.0}\n"},
        GoodCase{
            "RacetrackUnable",
            {"racetrack", "--tas", "60", "--outbound", "180", "--wind-dir", "90", "--wind-speed",
             "75", "--json"},
            "{\"error\":\"Unable to flow the pattern\"}\n", 3},
        GoodCase{"HoldingRight",
                 {"holding", "--outbound", "180", "--track", "110"},
                 "Direct: 290 -> 110\nTeardrop: 110 -> 180\nParallel: 180 -> 290\nEntry: Direct, "
                 "Teardrop\n"},
        GoodCase{"HoldingLeftJson",
                 {"holding", "--outbound", "180", "--left", "--json"},
                 "{\"direct\":\"250 -> 070\",\"parallel\":\"070 -> 180\",\"teardrop\":\"180 -> 250\",\"entry"
                 "\":null}\n"}));

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // part of the message on stderr
};

class PatternCliBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PatternCliBad, ExitsWithStatus2) {
    const CliRun r = RunLine(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternCliBad,
    ::testing::Values(
        BadCase{"WindWithoutMode", {"wind", "--tas", "100"}, "tirvolo-cli: "},
        BadCase{"WindTasMissing",
                {"wind", "known", "--track", "360", "--wind-dir", "90", "--wind-speed", "20"},
                "--tas is required"},
        BadCase{"WindTasTooLow",
                {"wind", "known", "--tas", "49", "--track", "360", "--wind-dir", "90",
                 "--wind-speed", "20"},
                "--tas must be a whole number from 50 to 1500"},
        BadCase{"RunwayHasNoTas",
                {"wind", "runway", "--tas", "100", "--runway", "270", "--wind-dir", "240",
                 "--wind-speed", "20"},
                "--tas"},
        BadCase{"TurnBadRate", {"turn", "--tas", "120", "--rate", "2"}, "--rate must be 3 or 1.5"},
        BadCase{"TurnBadDistance",
                {"turn", "--tas", "120", "--intercept", "30", "--distance", "4.9"},
                "--distance must be"},
        BadCase{"RacetrackTasTooHigh",
                {"racetrack", "--tas", "301", "--outbound", "180", "--wind-dir", "0",
                 "--wind-speed", "0"},
                "--tas must be a whole number from 50 to 300"},
        BadCase{"RacetrackBadLeg",
                {"racetrack", "--tas", "120", "--outbound", "180", "--wind-dir", "0",
                 "--wind-speed", "0", "--leg", "3"},
                "--leg must be 1 or 1.5 or 2"},
        BadCase{"HoldingFraction",
                {"holding", "--outbound", "1.5"},
                "--outbound must be a whole number from 0 to 360"}));

}  // namespace
