// The mark of a file whose records are in key order, the bisection it allows
// against the scan every file allows, mapped loads, and paths that are not
// regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <random>
#include <sstream>

#include "cli/cli.h"
#include "navdb/navdb.h"
#include "navdb/navdb_build.h"
#include "navdb_file.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

constexpr std::int32_t kMagic = 0x19070549;
// Header field 3 for edition 805 and -7 with the sorted mark 0x5EC7 above the
// edition: 0x5EC7 x 65536 = 1590099968.
constexpr std::int32_t kMarked805 = 1590100773;
constexpr std::int32_t kMarkedMinus7 = -1590099975;

std::int32_t KeyOf(const char* id) {
    std::int32_t key = 0;
    for (int i = 0; i < 5; ++i) {
        const char c = *id ? *id++ : ' ';
        key = key * 64 + (c >= 'A' && c <= 'Z' ? c - 'A' + 11 : c >= '0' && c <= '9' ? c - '0' + 1 : 0);
    }
    return key;
}

// The five characters of a key ("A   1" keeps its spaces).
std::string IdentOfKey(std::int32_t key) {
    static const char chars[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id(5, ' ');
    for (int i = 4; i >= 0; --i, key >>= 6) id[i] = chars[key & 63];
    return id;
}

bool Decodable(std::int32_t key) {
    for (int i = 0; i < 5; ++i, key >>= 6)
        if ((key & 63) > 36) return false;
    return true;
}

class NavDBSortedTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseNavDB(); }
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunCli(args, out, err);
    }
    TempFolder dir;
    std::ostringstream out, err;
};

// Only field 3's part above 65536 carries the mark: the edition every reader
// shows (field 3 modulo 65536) is the same with and without it.
TEST_F(NavDBSortedTest, MarkBesideTheEdition) {
    const RawRecord one{KeyOf("LFPG"), 0, 0};
    struct Case {
        std::int32_t field3;
        bool sorted;
        std::int32_t edition;
    };
    for (const Case& c : {Case{kMarked805, true, 805}, Case{kMarkedMinus7, true, -7}, Case{805, false, 805},
                          Case{0x5EC6 * 65536 + 805, false, 805}, Case{-0x5EC7 * 65536, true, 0},
                          Case{0x5EC7, false, 0x5EC7}}) {
        const std::string path = dir.Write("m.dat", Image(kMagic, 1, c.field3, Index({{'L', 1}}), {one}));
        ASSERT_TRUE(CheckNavDBFile(path)) << c.field3;
        EXPECT_EQ(NavDBEdition, c.edition) << c.field3;
        ASSERT_TRUE(LoadNavDBFile(path)) << c.field3;
        EXPECT_EQ(NavDBSorted, c.sorted) << c.field3;
        EXPECT_EQ(NavDBEdition, c.edition) << c.field3;
    }
}

TEST_F(NavDBSortedTest, BuilderMarksItsFiles) {
    for (auto [edition, field3] : {std::pair{805, kMarked805}, {-7, kMarkedMinus7}, {70000, 1590099968 + 4464},
                                   {0, 1590099968}}) {
        const std::vector<unsigned char> image =
            BuildNavDBImage({MakeNavRecord(kWaypointAirport, "LFPG", 1, 2, 0)}, edition);
        ASSERT_EQ(image.size(), 12u * 14);
        const auto u = static_cast<std::uint32_t>(image[8] | image[9] << 8 | image[10] << 16 |
                                                  static_cast<std::uint32_t>(image[11]) << 24);
        EXPECT_EQ(static_cast<std::int32_t>(u), field3) << edition;
        ASSERT_TRUE(LoadNavDBBytes(image.data(), image.size()));
        EXPECT_TRUE(NavDBSorted);
        EXPECT_EQ(NavDBEdition, edition % 65536);
    }
}

// Many identifiers repeated across each bucket, including its first and last
// records, runs of keys one apart, a bucket of one record and a bucket of one
// identifier repeated:
// bisection and scan give the same first and last record for every key in
// the file and for the keys beside each of them.
TEST_F(NavDBSortedTest, BisectionAgreesWithTheScanOnEveryKey) {
    std::mt19937 gen(2612);
    const char* alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<NavRecord> records;
    std::uniform_int_distribution<int> pick(0, 35), len(1, 5), repeats(1, 4), type(0, 3);
    for (char first : std::string("ABCKLZ09")) {
        std::vector<std::string> pool = {std::string(1, first), std::string(1, first) + "ZZZZ"};  // bucket ends
        // A run of keys one apart: first + "QQQ0" to first + "QQQZ".
        for (int i = 0; i < 36; ++i) pool.push_back(std::string(1, first) + "QQQ" + alnum[(i + 26) % 36]);
        for (int i = 0; i < 300; ++i) {
            std::string id(1, first);
            for (int k = 1, n = len(gen); k < n; ++k) id += alnum[pick(gen)];
            pool.push_back(id);
        }
        for (const std::string& id : pool)
            for (int k = 0, n = repeats(gen); k < n; ++k)
                records.push_back(MakeNavRecord(type(gen), id, static_cast<std::int32_t>(records.size()), 0, 0));
    }
    records.push_back(MakeNavRecord(kWaypointVor, "QQ", 1, 1, 11390));  // a bucket of one record
    for (int k = 0; k < 7; ++k) records.push_back(MakeNavRecord(kWaypointNdb, "XYZ", k, k, 3750));  // one ident
    std::shuffle(records.begin(), records.end(), gen);
    const std::vector<unsigned char> image = BuildNavDBImage(records, 1);
    ASSERT_TRUE(LoadNavDBBytes(image.data(), image.size()));
    ASSERT_TRUE(NavDBSorted);

    // The expected ranges, counted from the records in file order.
    std::map<std::int32_t, IdentRange> expected;
    for (std::int32_t r = 1; r <= NavDBCount; ++r) {
        IdentRange& range = expected[NavRecords(r).field1 & kIdentKeyMask];
        if (range.first == 0) range.first = r;
        range.last = r;
    }
    std::size_t checked = 0;
    for (const auto& [key, range] : expected) {
        for (std::int32_t probe : {key - 1, key, key + 1}) {
            if (probe < 0 || !Decodable(probe)) continue;
            const std::string id = IdentOfKey(probe);
            const auto it = expected.find(probe);
            const IdentRange want = it == expected.end() ? IdentRange{} : it->second;
            const IdentRange scan = FindIdentByScan(id);
            const IdentRange bisect = FindIdentByBisection(id);
            ASSERT_EQ(scan.first, want.first) << id;
            ASSERT_EQ(scan.last, want.last) << id;
            ASSERT_EQ(bisect.first, want.first) << id;
            ASSERT_EQ(bisect.last, want.last) << id;
            ++checked;
        }
        EXPECT_EQ(FindIdent(IdentOfKey(key)).first, range.first);
    }
    EXPECT_GT(checked, 2 * expected.size());
    EXPECT_EQ(FindIdent("XYZ").last - FindIdent("XYZ").first, 6);
    EXPECT_EQ(FindIdent("QQ").first, FindIdent("QQ").last);
}

// A file from elsewhere, without the mark, whose bucket is not in key order
// (a smaller key between two equal ones): the scan passes over the smaller
// key and finds both.
TEST_F(NavDBSortedTest, FileWithoutTheMarkIsScanned) {
    const std::vector<RawRecord> records = {{KeyOf("KJFK"), 0, 0},
                                            {KeyOf("LFPG"), 256, 0},
                                            {KeyOf("LFAA"), 512, 0},
                                            {KeyOf("LFPG"), 768, 0},
                                            {KeyOf("LFPO"), 1024, 0}};
    const std::string path = dir.Write("elsewhere.dat", Image(kMagic, 5, 805, Index({{'K', 1}, {'L', 2}}), records));
    ASSERT_TRUE(CheckNavDBFile(path));
    for (bool mapped : {false, true}) {
        ASSERT_TRUE(mapped ? MapNavDBFile(path) : LoadNavDBFile(path));
        EXPECT_FALSE(NavDBSorted);
        const IdentRange lfpg = FindIdent("LFPG");
        EXPECT_EQ(lfpg.first, 2) << mapped;
        EXPECT_EQ(lfpg.last, 4) << mapped;
        EXPECT_EQ(FindIdent("LFPO").first, 5) << mapped;
        EXPECT_EQ(FindIdent("LFAA").first, 0) << "behind a larger key: the scan has stopped";
        EXPECT_EQ(FindIdent("KJFK").first, 1);
    }
}

TEST_F(NavDBSortedTest, MappedFileServesTheSameRecords) {
    std::vector<NavRecord> records;
    for (int i = 0; i < 5000; ++i)
        records.push_back(MakeNavRecord(i % 4, "A" + std::to_string(i % 997), i, -i, static_cast<std::uint16_t>(i)));
    const std::vector<unsigned char> image = BuildNavDBImage(records, 3);
    const std::string path = dir.Write("m.dat", image);
    ASSERT_TRUE(MapNavDBFile(path));
    EXPECT_TRUE(NavRecords.Mapped());
    EXPECT_EQ(NavRecords.MemoryBytes(), image.size());
    std::vector<NavRecord> mapped(NavRecords.Data(), NavRecords.Data() + 13 + 5000);
    ASSERT_TRUE(LoadNavDBFile(path));
    EXPECT_FALSE(NavRecords.Mapped());
    ASSERT_EQ(NavDBCount, 5000);
    for (std::int32_t r = 1; r <= NavDBCount; ++r) {
        ASSERT_EQ(mapped[12 + r].field1, NavRecords(r).field1) << r;
        ASSERT_EQ(mapped[12 + r].field2, NavRecords(r).field2) << r;
        ASSERT_EQ(mapped[12 + r].field3, NavRecords(r).field3) << r;
    }
    ASSERT_TRUE(MapNavDBFile(path));
    // A17 for i = 17, 1014, 2011, 3008 and 4005.
    EXPECT_EQ(FindIdent("A17").last - FindIdent("A17").first, 4);
}

// A FIFO, a folder or a device named like a database: the commands say what
// stands there, and no load waits on a FIFO that nobody writes.
TEST_F(NavDBSortedTest, PathsThatAreNotRegularFiles) {
    const std::string fifo = dir.File("FIFO.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.File("folder.dat");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    struct Case {
        std::string path;
        const char* said;
    };
    for (const Case& c : {Case{fifo, "it is a FIFO (named pipe), not a regular file"},
                          Case{folder, "it is a folder, not a file"}, Case{dir.File("absent.dat"), "no such file"}}) {
        EXPECT_EQ(Run({"waypoint", "--db", c.path, "LFPG"}), 2) << c.path;
        EXPECT_EQ(err.str(), "tirvolo-cli: --db: " + c.path + " is not a usable waypoint database: " + c.said + "\n");
        EXPECT_EQ(Run({"navdb", "info", c.path}), 2) << c.path;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_FALSE(LoadNavDBFile(c.path)) << c.path;
        EXPECT_FALSE(MapNavDBFile(c.path)) << c.path;
    }
    std::string problem;
    EXPECT_FALSE(CheckNavDBFile("/dev/null/x.dat", &problem));
    EXPECT_EQ(problem, "no such file");
}

}  // namespace
}  // namespace tirvolo
