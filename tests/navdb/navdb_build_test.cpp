// The database builder: OurAirports CSV in, a file the check, load and
// search accept out.
#include "navdb/navdb_build.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "navdb/navdb.h"
#include "navdb_file.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

// OurAirports column layout, with quoted fields, an embedded comma and quote,
// and rows the builder must leave out.
const char* const kAirports =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\"\n"
    "1,\"LFPG\",\"large_airport\",\"Charles de Gaulle, \"\"Roissy\"\"\",49.012798,2.55,392\n"
    "2,\"KJFK\",\"large_airport\",\"John F Kennedy\",\"40.639801\",\"-73.7789\",13\n"
    "3,\"AF-0005\",\"medium_airport\",\"Khost\",33.284605,69.80734,4204\n"  // '-' cannot be held
    "4,\"EGLLX1\",\"small_airport\",\"Too long\",51.47,-0.46,83\n"          // six characters
    "5,\"lfpo\",\"medium_airport\",\"Small letters\",48.72,2.37,291\n"      // small letters
    "6,\"XCLO\",\"closed\",\"Closed\",10,10,0\n"
    "7,\"BADP\",\"heliport\",\"Bad latitude\",91.5,10,0\n"
    "8,\"EGLL\",\"large_airport\",\"Heathrow\",51.4706,-0.461941,83\n"
    "9,\"SHORT\"\n";

const char* const kNavaids =
    "id,filename,ident,name,type,frequency_khz,dme_frequency_khz,latitude_deg,longitude_deg\n"
    "10,x,CGN,\"Charles, de Gaulle\",VOR-DME,115350,,49.0,2.5\n"
    "11,x,LFPG,\"Same name as the airport\",VOR,113900,,48.5,-0.5\n"
    "12,x,OL,Olno,NDB,375,,-33.5,-118.25\n"
    "13,x,TCN,Tacan,TACAN,,,10,10\n"
    "14,x,NOF,No frequency,VOR,,,10,10\n";

TEST(NavDBBuild, IdentifiersTheFormatHolds) {
    EXPECT_TRUE(IdentFitsNavDB("LFPG"));
    EXPECT_TRUE(IdentFitsNavDB("0A1Z9"));
    EXPECT_FALSE(IdentFitsNavDB(""));
    EXPECT_FALSE(IdentFitsNavDB("ABCDEF"));
    EXPECT_FALSE(IdentFitsNavDB("lfpg"));
    EXPECT_FALSE(IdentFitsNavDB("AF-05"));
}

TEST(NavDBBuild, DegreesRoundToTenthsOfASecond) {
    std::int32_t t = 0;
    ASSERT_TRUE(DegreesToTenths("49.012798", 90, t));
    EXPECT_EQ(t, 1764461);  // 49 x 36000 + 0.012798 x 36000 = 1764460.728
    ASSERT_TRUE(DegreesToTenths("-73.7789", 180, t));
    EXPECT_EQ(t, -2656040);
    ASSERT_TRUE(DegreesToTenths("-0.000001", 90, t));
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(DegreesToTenths("90.01", 90, t));
    EXPECT_FALSE(DegreesToTenths("", 90, t));
    EXPECT_FALSE(DegreesToTenths("4x", 90, t));
    EXPECT_FALSE(DegreesToTenths("nan", 90, t));
}

class NavDBBuildRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        airports = dir.WriteText("airports.csv", kAirports);
        navaids = dir.WriteText("navaids.csv", kNavaids);
        output = dir.File("built.dat");
    }
    void TearDown() override { ReleaseNavDB(); }

    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunCli(args, out, err);
    }

    TempFolder dir;
    std::string airports, navaids, output;
    std::ostringstream out, err;
};

TEST_F(NavDBBuildRoundTrip, BuiltFileIsCheckedLoadedAndSearched) {
    ASSERT_EQ(
        Run({"navdb", "build", "--airports", airports, "--navaids", navaids, "--edition", "805", "--output", output}),
        0)
        << err.str();
    EXPECT_EQ(out.str(),
              "Waypoints: 6 (airports 3, VORs 2, NDBs 1)\n"
              "Left out: 3 with an identifier the format cannot hold, 2 of other types, 1 without a usable "
              "position, 1 without a usable frequency, 1 short rows\n"
              "Written: " +
                  output + "\n");

    ASSERT_TRUE(CheckNavDBFile(output));
    ASSERT_TRUE(LoadNavDBFile(output));
    EXPECT_EQ(NavDBCount, 6);
    EXPECT_EQ(NavDBEdition, 805);

    // Sorted by key: CGN, EGLL, KJFK, LFPG (airport), LFPG (VOR), OL.
    const std::vector<std::string> lines = {"VOR  N49\u00B000' E002\u00B030' ", "APT  N51\u00B028' W000\u00B028' ",
                                            "APT  N40\u00B038' W073\u00B047' ", "APT  N49\u00B001' E002\u00B033' ",
                                            "VOR  N48\u00B030' W000\u00B030' ", "NDB  S33\u00B030' W118\u00B015' "};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(FormatWaypointLine(r), lines[r - 1]) << r;
    for (int r = 2; r <= 6; ++r)
        EXPECT_LT(NavRecords(r - 1).field1 & 0x3FFFFFFF, (NavRecords(r).field1 & 0x3FFFFFFF) + 1) << r;

    const IdentRange lfpg = FindIdent("LFPG");
    EXPECT_EQ(lfpg.first, 4);
    EXPECT_EQ(lfpg.last, 5);
    EXPECT_EQ(WaypointDetails(4, "."), "Airport");
    EXPECT_EQ(WaypointDetails(5, "."), "VOR - Frequency 113.90");
    EXPECT_EQ(WaypointDetails(1, ","), "VOR - Frequency 115,35");
    EXPECT_EQ(WaypointDetails(6, "."), "NDB - Frequency 375.0");
    EXPECT_EQ(FindIdent("OL").first, 6);
    EXPECT_EQ(FindIdent("AF").first, 0);

    // The index: first record of each first character, 0 elsewhere.
    EXPECT_EQ(NavIndex[IdentCharCode('C')], 1);
    EXPECT_EQ(NavIndex[IdentCharCode('E')], 2);
    EXPECT_EQ(NavIndex[IdentCharCode('K')], 3);
    EXPECT_EQ(NavIndex[IdentCharCode('L')], 4);
    EXPECT_EQ(NavIndex[IdentCharCode('O')], 6);
    EXPECT_EQ(NavIndex[IdentCharCode('A')], 0);
}

TEST_F(NavDBBuildRoundTrip, SameInputGivesTheSameBytes) {
    ASSERT_EQ(Run({"navdb", "build", "--airports", airports, "--navaids", navaids, "--output", output}), 0);
    const std::string second = dir.File("second.dat");
    ASSERT_EQ(Run({"navdb", "build", "--airports", airports, "--navaids", navaids, "--output", second}), 0);
    std::ifstream a(output, std::ios::binary), b(second, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
    EXPECT_EQ(sa.str().size(), 12u * (13 + 6));
}

TEST_F(NavDBBuildRoundTrip, InfoAndWaypointCommands) {
    ASSERT_EQ(
        Run({"navdb", "build", "--airports", airports, "--navaids", navaids, "--edition", "7", "--output", output}),
        0);
    ASSERT_EQ(Run({"navdb", "info", output}), 0) << err.str();
    EXPECT_EQ(
        out.str(),
        "Waypoints: 6\nAirports: 3\nVORs: 2\nNDBs: 1\nIntersections: 0\nEdition: 7\nDisplay name: built (0007)\n");

    ASSERT_EQ(Run({"waypoint", "--db", output, "lfpg"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "Matches: 2\n"
              "Line 1: APT  N49\u00B001' E002\u00B033' \n"
              "Details 1: Airport\n"
              "Latitude 1: N49:0:46.1\n"
              "Longitude 1: E2:33:0.0\n"
              "Latitude without seconds 1: N49:1\n"
              "Longitude without seconds 1: E2:33\n"
              "Line 2: VOR  N48\u00B030' W000\u00B030' \n"
              "Details 2: VOR - Frequency 113.90\n"
              "Latitude 2: N48:30:0.0\n"
              "Longitude 2: W0:30:0.0\n"
              "Latitude without seconds 2: N48:30\n"
              "Longitude without seconds 2: W0:30\n");

    ASSERT_EQ(Run({"waypoint", "--db", output, "ZZZ"}), 0);
    EXPECT_EQ(out.str(), "Details: ..Not found..\n");
}

struct BadLine {
    std::vector<std::string> args;
    const char* message;  // part of the message on stderr
};

class NavDBBuildBadLine : public NavDBBuildRoundTrip, public ::testing::WithParamInterface<BadLine> {};

TEST_P(NavDBBuildBadLine, ExitsWithStatus2AndAMessage) {
    std::vector<std::string> args;
    for (std::string a : GetParam().args) {
        if (a == "@airports") a = airports;
        if (a == "@navaids") a = navaids;
        if (a == "@out") a = output;
        if (a == "@dir") a = dir.File("");
        if (a == "@noheader") a = dir.WriteText("noheader.csv", "ident,type,latitude_deg\nLFPG,large_airport,49\n");
        if (a == "@badquote")
            a = dir.WriteText("badquote.csv", "ident,type,latitude_deg,longitude_deg\n\"LF\"PG,x,1,2\n");
        if (a == "@empty") a = dir.WriteText("empty.csv", "ident,type,latitude_deg,longitude_deg\n");
        if (a == "@fake") a = dir.WriteText("fake.dat", "not a database");
        args.push_back(a);
    }
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NavDBBuildBadLine,
    ::testing::Values(
        BadLine{{"navdb", "build", "--airports", "@airports"}, "--output"},
        BadLine{{"navdb", "build", "--airports", "/no/such.csv", "--output", "@out"}, "cannot open"},
        BadLine{{"navdb", "build", "--airports", "@noheader", "--output", "@out"}, "no column \"longitude_deg\""},
        BadLine{{"navdb", "build", "--airports", "@badquote", "--output", "@out"}, "not a valid CSV"},
        BadLine{{"navdb", "build", "--airports", "@empty", "--output", "@out"}, "no waypoint"},
        BadLine{{"navdb", "build", "--airports", "@airports", "--output", "x.txt"}, ".dat"},
        BadLine{{"navdb", "build", "--airports", "@airports", "--edition", "1.5", "--output", "@out"}, "--edition"},
        BadLine{{"navdb", "info", "@fake"}, "not a usable waypoint database"},
        BadLine{{"waypoint", "--db", "@fake", "LFPG"}, "not a usable waypoint database"},
        BadLine{{"waypoint", "LFPG"}, "--db"}, BadLine{{"waypoint", "--db", "@out", "LFPGXY"}, "IDENT"}));

}  // namespace
}  // namespace tirvolo
