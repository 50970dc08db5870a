// tirvolo-cli tracks, point, intersect and magvar.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/coordinate_options.h"

using namespace tirvolo;

namespace {

struct NavRun {
    int status;
    std::string out, err;
};

NavRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

struct GoodCase {
    std::vector<std::string> args;
    std::string expected;
};

class NavigationCliGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(NavigationCliGood, PrintsTheWindowsTexts) {
    const NavRun r = Cli(GetParam().args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NavigationCliGood,
    ::testing::Values(
        GoodCase{{"tracks", "--from", "N45:00:00,E000:00:00", "--to", "N46:00:00,E000:00:00", "--json"},
                 "{\"gc_initial_track\":\"360.0\",\"gc_final_track\":\"360.0\",\"gc_distance\":\"60.00\","
                 "\"rl_initial_track\":\"360.0\",\"rl_final_track\":\"360.0\",\"rl_distance\":\"60.00\","
                 "\"spheroid_initial_track\":\"000.0\",\"spheroid_final_track\":\"000.0\","
                 "\"spheroid_distance\":\"60.01\"}\n"},
        GoodCase{{"tracks", "--from", "N10,E090", "--to", "S10,W090"},
                 "GC TRK ini: ND\nGC TRK fin: ND\nGC Dist (NM): 10800\n"
                 "RL TRK ini: 263.6\nRL TRK fin: 263.6\nRL Dist (NM): 10812\n"
                 "SPH TRK ini: ND\nSPH TRK fin: ND\nSPH Dist (NM): ND\n"},
        GoodCase{{"tracks", "--from", "N45,E000", "--to", "N45:10,E000", "--unit", "ft"},
                 "GC TRK ini: 360.0\nGC TRK fin: 360.0\nGC Dist (Ft): 60761\n"
                 "RL TRK ini: 360.0\nRL TRK fin: 360.0\nRL Dist (Ft): 60761\n"
                 "SPH TRK ini: 000.0\nSPH TRK fin: 000.0\nSPH Dist (Ft): 60768\n"},
        GoodCase{{"intersect", "--from1", "N00:00:00,E000:00:00", "--track1", "90", "--from2",
                  "N00:00:00,E001:00:00", "--track2", "270"},
                 "Latitude: Not calculable\nLongitude: Not calculable\n"},
        GoodCase{{"intersect", "--from1", "N10,E020", "--track1", "030", "--from2", "N12,E025", "--track2", "300"},
                 "Latitude: N13 35 30.98\nLongitude: E022 08 11.94\n"},
        GoodCase{{"point", "--from", "N00,E179:30", "--track", "090", "--distance", "60"},
                 "Latitude: N00 00 00.00\nLongitude: W179 30 00.00\n"},
        GoodCase{{"point", "--from", "N48:51,E002:21", "--track", "90", "--distance", "100", "--magnetic", "--json"},
                 "{\"latitude\":\"N48 51 25.79\",\"longitude\":\"E004 52 59.08\",\"variation\":\"-1.2\"}\n"},
        GoodCase{{"point", "--from", "N48:51,E002:21", "--track", "90", "--distance", "0", "--magnetic"},
                 "Latitude: N48 51 00.00\nLongitude: E002 21 00.00\n"},
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--altitude", "0", "--date", "2005-01-01",
                  "--model", "igrf10"},
                 "Magnetic variation: W1.2\n"},
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--model", "wmm2005", "--json"},
                 "{\"variation\":\"W1.2\"}\n"},
        GoodCase{{"magvar", "--lat", "N0", "--lon", "E0"}, "Magnetic variation: W6.7\n"}));

class NavigationCliBad : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(NavigationCliBad, ExitsWithAMessage) {
    const NavRun r = Cli(GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
    EXPECT_EQ(r.err.find("nan"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NavigationCliBad,
    ::testing::Values(
        std::vector<std::string>{"tracks", "--from", "N45,E000"},
        std::vector<std::string>{"tracks", "--from", "N90,E000", "--to", "N45,E000"},
        std::vector<std::string>{"tracks", "--from", "N45,E180", "--to", "N45,E000"},
        std::vector<std::string>{"tracks", "--from", "E000,N45", "--to", "N45,E000"},
        std::vector<std::string>{"tracks", "--from", "N45:00:00", "--to", "N45,E000"},
        std::vector<std::string>{"tracks", "--from", "N45,E000", "--to", "N46,E000", "--unit", "ft"},
        std::vector<std::string>{"tracks", "--from", "N45,E000", "--to", "N46,E000", "--unit", "yd"},
        std::vector<std::string>{"tracks", "--from", "N45,E000", "--to", "N46,E000", "--mv-year", "2010"},
        std::vector<std::string>{"point", "--from", "N45,E000", "--track", "361", "--distance", "1"},
        std::vector<std::string>{"point", "--from", "N45,E000", "--track", "1", "--distance", "5400.1"},
        std::vector<std::string>{"point", "--from", "N45,E000", "--track", "1", "--distance", "1.5", "--unit", "m"},
        std::vector<std::string>{"point", "--from", "N45,E000", "--track", "1", "--distance", "1", "--variation", "2"},
        std::vector<std::string>{"point", "--from", "N45,E000", "--track", "1", "--distance", "1", "--magnetic", "--variation", "180"},
        std::vector<std::string>{"intersect", "--from1", "N0,E0", "--track1", "1", "--from2", "N1,E1"},
        std::vector<std::string>{"magvar", "--lat", "N48:51:00", "--lon", "E002:21"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2010-01-01"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2005-02-30"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "1/1/2005"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--altitude", "65001"},
        std::vector<std::string>{"magvar", "--lon", "E002:21"}));

TEST(IsoDate, StrictForm) {
    CalendarDate d{};
    EXPECT_TRUE(cli::ParseIsoDate("2008-02-29", d));
    EXPECT_EQ(d.year, 2008);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_FALSE(cli::ParseIsoDate("2007-02-29", d));
    EXPECT_FALSE(cli::ParseIsoDate("2007-13-01", d));
    EXPECT_FALSE(cli::ParseIsoDate("2007-1-01", d));
    EXPECT_FALSE(cli::ParseIsoDate("2007-01-00", d));
    EXPECT_EQ(cli::IsoDateText({2005, 1, 1}), "2005-01-01");
}

TEST(IntersectCli, MagneticTracksWithTypedVariations) {
    const NavRun magnetic = Cli({"intersect", "--from1", "N10,E020", "--track1", "030", "--from2", "N12,E025",
                                 "--track2", "300", "--magnetic", "--variation1", "2.5", "--variation2", "-3"});
    const NavRun truth = Cli({"intersect", "--from1", "N10,E020", "--track1", "32.5", "--from2", "N12,E025",
                              "--track2", "297"});
    EXPECT_EQ(magnetic.status, 0) << magnetic.err;
    EXPECT_EQ(magnetic.out, truth.out);
    EXPECT_NE(magnetic.out.find("Latitude: N"), std::string::npos);
}

TEST(MagVarCli, DateChangesTheResult) {
    const NavRun early = Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2005-01-01"});
    const NavRun late = Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2009-12-31"});
    EXPECT_EQ(early.status, 0);
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(early.out, late.out);
}

}  // namespace
