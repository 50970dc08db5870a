#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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
    std::vector<std::string> args;
    std::string expected;
};

const std::string k11000Geopotential =
    "Temperature (°C): -56.5\n"
    "Pressure (hPa): 226.321\n"
    "Density (kg/m3): 0.363918\n"
    "Sound (km/h): 1062.3\n"
    "Temperature ratio (theta): 0.7518653\n"
    "Pressure ratio (delta): 0.2233611\n"
    "Density ratio (sigma): 0.2970759\n";

}  // namespace

class CliGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CliGoodTest, PrintsTheWindowsTexts) {
    const CliRun r = RunLine(GetParam().args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliGoodTest,
    ::testing::Values(
        GoodCase{{"atmosphere", "--altitude", "11000", "--altitude-unit", "m", "--altitude-type",
                  "geopotential"},
                 k11000Geopotential},
        GoodCase{{"atmosphere", "--altitude-type=geopotential", "--altitude=11000",
                  "--altitude-unit=m"},
                 k11000Geopotential},
        GoodCase{{"atmosphere", "--altitude", "0"},
                 "Temperature (°C): 15.0\nPressure (hPa): 1013.250\nDensity (kg/m3): 1.224999\n"
                 "Sound (km/h): 1225.1\nTemperature ratio (theta): 1.0000000\n"
                 "Pressure ratio (delta): 1.0000000\nDensity ratio (sigma): 1.0000000\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--units", "us", "--scientific"},
                 "Temperature (°F): 59.0\nPressure (inHg): 2.9921E+1\nDensity (sl/ft3): 2.3769E-3\n"
                 "Sound (kts): 661.5\nTemperature ratio (theta): 1.0000E+0\n"
                 "Pressure ratio (delta): 1.0000E+0\nDensity ratio (sigma): 1.0000E+0\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--delta-isa", "15", "--json"},
                 "{\"temperature\":\"30.0\",\"pressure\":\"1013.250\",\"density\":\"1.164386\","
                 "\"speed_of_sound\":\"1256.5\",\"theta\":\"1.0520562\",\"delta\":\"1.0000000\","
                 "\"sigma\":\"0.9505195\"}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--delta-isa", "+15", "--json"},
                 "{\"temperature\":\"30.0\",\"pressure\":\"1013.250\",\"density\":\"1.164386\","
                 "\"speed_of_sound\":\"1256.5\",\"theta\":\"1.0520562\",\"delta\":\"1.0000000\","
                 "\"sigma\":\"0.9505195\"}\n"},
        // --mslp: 1014 hPa is scroll value +1; 1013 is scroll value 0, "Std" (1013.25).
        GoodCase{{"atmosphere", "--altitude", "0", "--mslp", "1014", "--json"},
                 "{\"temperature\":\"15.0\",\"pressure\":\"1014.000\",\"density\":\"1.225906\","
                 "\"speed_of_sound\":\"1225.1\",\"theta\":\"1.0000000\",\"delta\":\"1.0007402\","
                 "\"sigma\":\"1.0007402\"}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--mslp", "1013", "--json"},
                 "{\"temperature\":\"15.0\",\"pressure\":\"1013.250\",\"density\":\"1.224999\","
                 "\"speed_of_sound\":\"1225.1\",\"theta\":\"1.0000000\",\"delta\":\"1.0000000\","
                 "\"sigma\":\"1.0000000\"}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--units", "us", "--mslp", "30.00", "--json"},
                 "{\"temperature\":\"59.0\",\"pressure\":\"30.0000\",\"density\":\"0.0023831\","
                 "\"speed_of_sound\":\"661.5\",\"theta\":\"1.0000000\",\"delta\":\"1.0026318\","
                 "\"sigma\":\"1.0026318\"}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--units", "us", "--mslp", "30", "--json"},
                 "{\"temperature\":\"59.0\",\"pressure\":\"30.0000\",\"density\":\"0.0023831\","
                 "\"speed_of_sound\":\"661.5\",\"theta\":\"1.0000000\",\"delta\":\"1.0026318\","
                 "\"sigma\":\"1.0026318\"}\n"},
        GoodCase{{"atmosphere", "--altitude", "11000", "--altitude-unit", "m", "--altitude-type",
                  "geopotential", "--mslp", "870", "--json"},
                 "{\"temperature\":\"-56.5\",\"pressure\":\"194.324\",\"density\":\"0.312468\","
                 "\"speed_of_sound\":\"1062.3\",\"theta\":\"0.7518653\",\"delta\":\"0.1917830\","
                 "\"sigma\":\"0.2550763\"}\n"},
        GoodCase{{"speed", "--cas", "280", "--fl", "350"},
                 "CAS (kts): 280\nTAS (kts): 473\nMach number: 0.821\nEAS (kts): 264\n"
                 "TAT (°C): -24.8\nq (Pa): 11259\n"},
        GoodCase{{"speed", "--fl", "350", "--cas", "280", "--units", "us"},
                 "CAS (kts): 280\nTAS (kts): 473\nMach number: 0.821\nEAS (kts): 264\n"
                 "TAT (°F): -12.7\nq (lb/ft2): 235.2\n"},
        GoodCase{{"speed", "--mach", "2", "--fl", "400", "--json"},
                 "{\"cas\":\"651\",\"tas\":\"1147\",\"mach\":\"2.000\",\"eas\":\"NA\","
                 "\"tat\":\"116.8\",\"dynamic_pressure\":\"52511\"}\n"},
        GoodCase{{"speed", "--tas", "1500", "--fl", "100", "--delta-isa", "-30"},
                 "CAS (kts): 1387\nTAS (kts): 1500\nMach number: 2.493\nEAS (kts): NA\n"
                 "TAT (°C): 261.5\nq (Pa): 303244\n"},
        GoodCase{{"speed", "--cas", "0", "--fl", "0"},
                 "CAS (kts): 0\nTAS (kts): 0\nMach number: 0.000\nEAS (kts): 0\n"
                 "TAT (°C): 15.0\nq (Pa): 0\n"}));

struct BadCase {
    std::vector<std::string> args;
    std::string mentions;  // the option (or command) the message must name
};

class CliBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBadTest, RefusesWithStatus2) {
    const CliRun r = RunLine(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("tirvolo-cli: ", 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliBadTest,
    ::testing::Values(
        BadCase{{}, "no command"},
        BadCase{{"weather"}, "weather"},
        BadCase{{"atmosphere"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "--json"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "282151"}, "--altitude must be a whole number from -1500 to 282150 (ft, true altitude)"},
        BadCase{{"atmosphere", "--altitude", "86000", "--altitude-unit", "m"}, "from -500 to 85999 (m, true altitude)"},
        BadCase{{"atmosphere", "--altitude", "84853", "--altitude-unit", "m", "--altitude-type", "geopotential"},
                "from -500 to 84852 (m, geopotential altitude)"},
        BadCase{{"atmosphere", "--altitude", "278386", "--altitude-type", "geopotential"}, "278385"},
        BadCase{{"atmosphere", "--altitude", "-1501"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "1.5"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "+100"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "1e3"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", " 100"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "0000100"}, "--altitude"},  // 7 characters
        BadCase{{"atmosphere", "--altitude", "-"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", ""}, "--altitude"},
        BadCase{{"atmosphere", "--altitude=", "--json"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "1", "--altitude", "2"}, "--altitude given more than once"},
        BadCase{{"atmosphere", "--altitude", "1", "--json", "--json"}, "--json given more than once"},
        BadCase{{"atmosphere", "--altitude", "1", "--json=yes"}, "--json"},
        BadCase{{"atmosphere", "--altitude", "1", "--altitude-unit", "km"}, "--altitude-unit"},
        BadCase{{"atmosphere", "--altitude", "1", "--altitude-type", "pressure"}, "--altitude-type"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "imperial"}, "--units"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "41"}, "--delta-isa must be a whole number from -90 to 40"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "-91"}, "--delta-isa"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "1.5"}, "--delta-isa"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa"}, "--delta-isa"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "869"}, "--mslp must be a whole number from 870 to 1084 (hPa)"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "1085"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "1013.5"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "29.92"}, "870 to 1084"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "1013"}, "25.69 to 32.01"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "25.68"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "32.02"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "29.925"}, "at most two decimals"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "30."}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "30,00"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--fl", "350"}, "--fl"},
        BadCase{{"atmosphere", "--altitude", "1", "extra"}, "extra"},
        BadCase{{"speed", "--fl", "350"}, "--cas"},
        BadCase{{"speed", "--cas", "280"}, "--fl"},
        BadCase{{"speed", "--cas", "280", "--mach", "0.8", "--fl", "350"}, "exactly one of --cas, --tas, --mach"},
        BadCase{{"speed", "--cas", "280", "--tas", "400", "--fl", "350"}, "exactly one"},
        BadCase{{"speed", "--cas", "1501", "--fl", "350"}, "--cas must be a whole number from 0 to 1500"},
        BadCase{{"speed", "--cas", "01500", "--fl", "350"}, "--cas"},  // 5 characters
        BadCase{{"speed", "--cas", "280.0", "--fl", "350"}, "--cas"},
        BadCase{{"speed", "--cas", "-1", "--fl", "350"}, "--cas"},
        BadCase{{"speed", "--tas", "2000", "--fl", "350"}, "--tas must be a whole number from 0 to 1500"},
        BadCase{{"speed", "--mach", "3.001", "--fl", "350"}, "--mach must be a number from 0 to 3.00"},
        BadCase{{"speed", "--mach", "0.8000", "--fl", "350"}, "--mach"},  // 6 characters
        BadCase{{"speed", "--mach", "0,8", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--mach", "2.", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--mach", "1.2.", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--mach", "-0.5", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--cas", "280", "--fl", "651"}, "--fl must be a whole number from 0 to 650"},
        BadCase{{"speed", "--cas", "280", "--fl", "0350"}, "--fl"},  // 4 characters
        BadCase{{"speed", "--cas", "280", "--fl", "-10"}, "--fl"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--fl", "360"}, "--fl given more than once"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--delta-isa", "50"}, "--delta-isa"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--scientific"}, "--scientific"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--units", "US"}, "--units"}));

TEST(CliHelp, EveryLevelListsItsOptions) {
    struct {
        std::vector<std::string> args;
        std::vector<std::string> lists;
    } cases[] = {
        {{"--help"}, {"atmosphere", "speed"}},
        {{"atmosphere", "--help"},
         {"--altitude", "--altitude-unit", "--altitude-type", "--units", "--delta-isa", "--mslp",
          "--scientific", "--json"}},
        {{"speed", "--help"}, {"--cas", "--tas", "--mach", "--fl", "--delta-isa", "--units", "--json"}},
        {{"speed", "--cas", "280", "--help"}, {"--fl"}},
    };
    for (const auto& c : cases) {
        const CliRun r = RunLine(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.err, "");
        for (const auto& option : c.lists) EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(CliJson, EscapesAndKeepsOneLine) {
    const CliRun r = RunLine({"speed", "--mach", "1", "--fl", "350", "--json"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"cas\":\"350\",\"tas\":\"576\",\"mach\":\"1.000\",\"eas\":\"NA\","
              "\"tat\":\"-10.6\",\"dynamic_pressure\":\"16690\"}\n");
}
