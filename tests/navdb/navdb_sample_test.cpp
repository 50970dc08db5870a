// The sample database shipped with the program: a usable file, and exactly
// what the builder makes of the committed airport extract.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli.h"
#include "navdb/navdb.h"
#include "navdb_file.h"

namespace tirvolo {
namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SampleNavDB, IsUsableAndHoldsTheLargeAirports) {
    ASSERT_TRUE(CheckNavDBFile(TIRVOLO_SAMPLE_NAVDB));
    ASSERT_TRUE(LoadNavDBFile(TIRVOLO_SAMPLE_NAVDB));
    EXPECT_GT(NavDBCount, 4000);
    EXPECT_EQ(NavDBEdition, 1);
    EXPECT_EQ(NavDBDisplayName(NavDBFileName(TIRVOLO_SAMPLE_NAVDB), NavDBEdition), "Tirvolo-sa.. (0001)");
    // Charles de Gaulle at 49.012798, 2.55 in the extract: 1764461 and 91800 tenths of a second.
    const IdentRange lfpg = FindIdent("LFPG");
    ASSERT_NE(lfpg.first, 0);
    EXPECT_EQ(lfpg.first, lfpg.last);
    SetImportFromRecord(lfpg.first);
    EXPECT_EQ(ImportLat, 1764461);
    EXPECT_EQ(ImportLon, 91800);
    EXPECT_NE(FindIdent("KJFK").first, 0);
    EXPECT_NE(FindIdent("EGLL").first, 0);
    ReleaseNavDB();
}

TEST(SampleNavDB, BuilderReproducesItByteForByte) {
    testing::TempFolder dir;
    const std::string again = dir.File("again.dat");
    std::ostringstream out, err;
    ASSERT_EQ(
        RunCli({"navdb", "build", "--airports", TIRVOLO_SAMPLE_CSV, "--edition", "1", "--output", again}, out, err),
        0)
        << err.str();
    const std::string shipped = Bytes(TIRVOLO_SAMPLE_NAVDB);
    ASSERT_FALSE(shipped.empty());
    EXPECT_TRUE(Bytes(again) == shipped);
}

}  // namespace
}  // namespace tirvolo
