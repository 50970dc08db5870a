// tirvolo-cli tracks, point, intersect and magvar.
#include <gtest/gtest.h>

#include <algorithm>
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
                 "{\"gc_initial_track\":360.0,\"gc_final_track\":360.0,\"gc_distance\":60.0,"
                 "\"rl_initial_track\":360.0,\"rl_final_track\":360.0,\"rl_distance\":60.0,"
                 "\"spheroid_initial_track\":0.0,\"spheroid_final_track\":0.0,"
                 "\"spheroid_distance\":60.01}\n"},
        GoodCase{{"tracks", "--from", "N10,E090", "--to", "S10,W090"},
                 "GC TRK ini: ND\nGC TRK fin: ND\nGC Dist (NM): 10800\n"
                 "RL TRK ini: 263.6\nRL TRK fin: 263.6\nRL Dist (NM): 10812\n"
                 // The spheroid's geodesic by GeographicLib: two of the same length
                 // (over either pole), so no single track.
                 "SPH TRK ini: ND\nSPH TRK fin: ND\nSPH Dist (NM): 10801\n"},
        // Within a degree of the antipode: Vincenty's iteration does not converge.
        GoodCase{{"tracks", "--from", "N10:00:00,E000:00:00", "--to", "S10:00:00,E179:30:00", "--json"},
                 "{\"gc_initial_track\":90.0,\"gc_final_track\":90.0,\"gc_distance\":10770,"
                 "\"rl_initial_track\":96.4,\"rl_final_track\":96.4,\"rl_distance\":10782,"
                 "\"spheroid_initial_track\":57.3,\"spheroid_final_track\":122.7,"
                 "\"spheroid_distance\":10789}\n"},
        // The 10 NM route: 10' of latitude, 9.99999999999986 NM on the sphere.
        GoodCase{{"tracks", "--from", "N45:00:00,E005:00:00", "--to", "N45:10:00,E005:00:00"},
                 "GC TRK ini: 360.0\nGC TRK fin: 360.0\nGC Dist (NM): 10.00\n"
                 "RL TRK ini: 360.0\nRL TRK fin: 360.0\nRL Dist (NM): 10.00\n"
                 "SPH TRK ini: 000.0\nSPH TRK fin: 000.0\nSPH Dist (NM): 10.00\n"},
        GoodCase{{"tracks", "--from", "N45,E000", "--to", "N45:10,E000", "--unit", "ft"},
                 "GC TRK ini: 360.0\nGC TRK fin: 360.0\nGC Dist (Ft): 60761\nRL TRK ini: 360.0\n"
                 "RL TRK fin: 360.0\nRL Dist (Ft): 60761\nSPH TRK ini: 000.0\nSPH TRK fin: 000.0\n"
                 "SPH Dist (Ft): 60768\n"},
        GoodCase{{"intersect", "--from1", "N00:00:00,E000:00:00", "--track1", "90", "--from2",
                  "N00:00:00,E001:00:00", "--track2", "270"},
                 "Latitude: Not calculable\nLongitude: Not calculable\n"},
        GoodCase{{"intersect", "--from1", "N10,E020", "--track1", "030", "--from2", "N12,E025", "--track2", "300"},
                 "Latitude: N13:35:30.98\nLongitude: E022:08:11.94\n"},
        GoodCase{{"point", "--from", "N00,E179:30", "--track", "090", "--distance", "60"},
                 "Latitude: N00:00:00.00\nLongitude: W179:30:00.00\n"},
        GoodCase{{"point", "--from", "N48:51,E002:21", "--track", "90", "--distance", "100", "--magnetic",
                  "--mv-model", "igrf10", "--mv-year", "2005", "--json"},
                 "{\"latitude\":\"N48:51:25.79\",\"longitude\":\"E004:52:59.08\",\"variation\":-1.2}\n"},
        GoodCase{{"point", "--from", "N48:51,E002:21", "--track", "90", "--distance", "0", "--magnetic"},
                 "Latitude: N48:51:00.00\nLongitude: E002:21:00.00\n"},
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--altitude", "0", "--date", "2005-01-01",
                  "--model", "igrf10"},
                 "Magnetic variation: W1.2\n"},
        // The variation as a signed number, east positive, the window's text beside it.
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--model", "wmm2005", "--json"},
                 "{\"variation\":-1.2,\"variation_text\":\"W1.2\"}\n"},
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-18", "--json"},
                 "{\"variation\":2.1,\"variation_text\":\"E2.1\"}\n"},
        // No coordinates: null, the window's text beside.
        GoodCase{{"intersect", "--from1", "N00:00:00,E000:00:00", "--track1", "90", "--from2",
                  "N00:00:00,E001:00:00", "--track2", "270", "--json"},
                 "{\"latitude\":null,\"latitude_text\":\"Not calculable\",\"longitude\":null,"
                 "\"longitude_text\":\"Not calculable\"}\n"},
        GoodCase{{"magvar", "--lat", "N0", "--lon", "E0", "--model", "igrf10"}, "Magnetic variation: W6.7\n"},
        GoodCase{{"magvar", "--lat", "N0", "--lon", "E0", "--model", "wmm2005", "--date", "2005-01-01"},
                 "Magnetic variation: W6.7\n"},
        // Paris today: WMM2025.
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-18", "--model", "wmm2025"},
                 "Magnetic variation: E2.1\n"},
        GoodCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-18"},
                 "Magnetic variation: E2.1\n"}));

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
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2030-01-01"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2024-12-31"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2005-01-01",
                                 "--model", "wmm2025"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-18",
                                 "--model", "igrf10"},
        std::vector<std::string>{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--model", "wmm2030"},
        std::vector<std::string>{"tracks", "--from", "N45,E000", "--to", "N46,E000", "--mv-year", "2026",
                                 "--mv-model", "wmm2005"},
        std::vector<std::string>{"tracks", "--from", "N45,E000", "--to", "N46,E000", "--mv-year", "2009"},
        std::vector<std::string>{"tracks", "--from", "N45,E000", "--to", "N46,E000", "--mv-year", "2030",
                                 "--mv-model", "wmm2025"},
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
    const NavRun early =
        Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2005-01-01", "--model", "igrf10"});
    const NavRun late =
        Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2009-12-31", "--model", "igrf10"});
    EXPECT_EQ(early.status, 0);
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(early.out, late.out);
    const NavRun first = Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2025-01-01"});
    const NavRun last = Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2029-12-31"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_NE(first.out, last.out);
}

TEST(MagVarCli, DatesOutsideTheModelNameItsRange) {
    const NavRun r =
        Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-18", "--model", "wmm2005"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("from 2005-01-01 to 2009-12-31, the dates of WMM2005"), std::string::npos) << r.err;
    const NavRun n = Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2009-06-01"});
    EXPECT_NE(n.err.find("from 2025-01-01 to 2029-12-31, the dates of WMM2025"), std::string::npos) << n.err;
    const NavRun y = Cli({"tracks", "--from", "N45,E000", "--to", "N46,E000", "--magnetic", "--mv-year", "2007"});
    EXPECT_EQ(y.status, 2);
    EXPECT_NE(y.err.find("2025 to 2029"), std::string::npos) << y.err;
    EXPECT_NE(y.err.find("WMM2025"), std::string::npos) << y.err;
}

// Left out, the date, year and model are a new user's: WMM2025, today, this
// year (today is 2026-12-19: within the model's years).
TEST(MagVarCli, DefaultsAreANewUsersToday) {
    const CalendarDate today = cli::Today();
    const std::string iso = cli::IsoDateText(today);
    const std::string year = std::to_string(std::clamp(today.year, 2025, 2029));
    const NavRun plain = Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21"});
    const NavRun dated =
        Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", iso, "--model", "wmm2025"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, dated.out);
    // An older model given alone starts at its first date, as before.
    EXPECT_EQ(Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--model", "wmm2005"}).out,
              Cli({"magvar", "--lat", "N48:51", "--lon", "E002:21", "--model", "wmm2005", "--date",
                   "2005-01-01"}).out);
    const std::vector<std::string> route = {"tracks", "--from", "N48:51,E002:21", "--to", "N40:38,W073:46",
                                            "--magnetic"};
    std::vector<std::string> explicitRoute = route;
    for (const char* a : {"--mv-model", "wmm2025", "--mv-year"}) explicitRoute.push_back(a);
    explicitRoute.push_back(year);
    std::vector<std::string> oldRoute = route;
    for (const char* a : {"--mv-model", "igrf10", "--mv-year", "2005"}) oldRoute.push_back(a);
    const NavRun defaults = Cli(route);
    EXPECT_EQ(defaults.status, 0) << defaults.err;
    EXPECT_EQ(defaults.out, Cli(explicitRoute).out);
    EXPECT_NE(defaults.out, Cli(oldRoute).out);
    // --mv-model igrf10 alone: 1 January 2005, as the settings' old default.
    std::vector<std::string> igrfRoute = route;
    for (const char* a : {"--mv-model", "igrf10"}) igrfRoute.push_back(a);
    EXPECT_EQ(Cli(igrfRoute).out, Cli(oldRoute).out);
}

}  // namespace
