// The waypoint database file: its check, load, identifier keys, search,
// angle splitting and the texts of the search window.
#include "navdb/navdb.h"

#include <gtest/gtest.h>

#include "navdb_file.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

constexpr std::int32_t kMagic = 0x19070549;
constexpr std::int32_t kLFPG = 373400640;  // worked out by hand: L 22, F 16, P 26, G 17
constexpr std::int32_t kKJFK = 357631296;

// Key of an identifier from its character codes, written out here.
std::int32_t Key(const char* id) {
    std::int32_t codes[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5 && id[i]; ++i) {
        const char c = id[i];
        codes[i] = c >= 'A' && c <= 'Z' ? c - 'A' + 11 : c >= '0' && c <= '9' ? c - '0' + 1 : 0;
    }
    return codes[0] * 16777216 + codes[1] * 262144 + codes[2] * 4096 + codes[3] * 64 + codes[4];
}

std::int32_t Field1(int type, const char* id) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(type) << 30 | static_cast<std::uint32_t>(Key(id)));
}
// sign x (|angle| x 256 + byte)
std::int32_t Field(std::int32_t angle, int byte) { return angle < 0 ? -(-angle * 256 + byte) : angle * 256 + byte; }
std::int32_t Tenths(int deg, int min, double sec) {
    return deg * 36000 + min * 600 + static_cast<int>(sec * 10 + 0.5);
}

const RawRecord kOne{Field1(0, "LFPG"), Field(Tenths(49, 0, 46.1), 0), Field(Tenths(2, 33, 0), 0)};

class NavDBTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseNavDB(); }
    TempFolder dir;
};

// ---- Check -----------------------------------------------------------------

struct CheckCase {
    const char* what;
    std::string name;
    std::vector<unsigned char> bytes;
    bool valid;
};

std::vector<unsigned char> Grow(std::vector<unsigned char> b, std::size_t extra) {
    b.insert(b.end(), extra, 0);
    return b;
}

std::vector<CheckCase> CheckCases() {
    const auto one = Image(kMagic, 1, 7, Index({{'L', 1}}), {kOne});
    return {
        {"168 bytes, one waypoint", "one.dat", one, true},
        {"156 bytes, no waypoint", "none.dat", Image(kMagic, 0, 7, {}, {}), false},
        {"170 bytes, not whole records", "odd.dat", Grow(one, 2), false},
        {"wrong magic", "magic.dat", Image(kMagic + 1, 1, 7, Index({{'L', 1}}), {kOne}), false},
        {"count differs from the length", "count.dat", Image(kMagic, 2, 7, Index({{'L', 1}}), {kOne}), false},
        {"count right, one record more", "more.dat", Grow(one, 12), false},
        {"upper-case extension", "NAVDATA.DAT", one, true},
        {"not the last extension", "navdata.dat.bak", one, false},
        {"no extension", "navdata", one, false},
        {"index entry above N", "above.dat", Image(kMagic, 1, 7, Index({{'L', 2}}), {kOne}), false},
        {"negative index entry", "negative.dat", Image(kMagic, 1, 7, Index({{'L', -5}}), {kOne}), false},
        {"index entries not rising", "order.dat",
         Image(kMagic, 2, 7, Index({{'K', 2}, {'L', 1}}), {kOne, RawRecord{Field1(0, "KJFK"), 0, 0}}), false},
        {"every index entry 0", "empty-index.dat", Image(kMagic, 1, 7, {}, {kOne}), true},
    };
}

class NavDBCheckTest : public NavDBTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(NavDBCheckTest, AcceptsOnlyConsistentFiles) {
    const CheckCase& c = GetParam();
    const std::string path = dir.Write(c.name, c.bytes);
    EXPECT_EQ(CheckNavDBFile(path), c.valid) << c.what;
    // A file that passes the check loads; one whose contents fail it does not
    // (the name is the check's business alone).
    const bool nameOnly = c.name == "navdata.dat.bak" || c.name == "navdata";
    EXPECT_EQ(MapNavDBFile(path), c.valid || nameOnly) << c.what;
    if (!c.valid && !nameOnly) {
        EXPECT_EQ(NavRecords.Count(), 0) << "mapping released";
    }
    EXPECT_EQ(LoadNavDBFile(path), c.valid || nameOnly) << c.what;
    if (c.valid) {
        EXPECT_EQ(NavDBCount, 1);
        EXPECT_EQ(NavDBEdition, 7);
    } else if (!nameOnly) {
        EXPECT_EQ(NavRecords.Count(), 0) << "tables released";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, NavDBCheckTest, ::testing::ValuesIn(CheckCases()));

TEST_F(NavDBTest, MissingFileAndEmptyPathFail) {
    EXPECT_FALSE(CheckNavDBFile(""));
    EXPECT_FALSE(CheckNavDBFile(dir.File("absent.dat")));
    EXPECT_FALSE(LoadNavDBFile(dir.File("absent.dat")));
    EXPECT_FALSE(CheckNavDBFile(dir.File("")));  // a folder
}

TEST_F(NavDBTest, CheckSaysWhatIsWrong) {
    std::string problem;
    EXPECT_FALSE(CheckNavDBFile(dir.Write("above.dat", Image(kMagic, 1, 0, Index({{'L', 9}}), {kOne})), &problem));
    EXPECT_NE(problem.find("index"), std::string::npos) << problem;
}

TEST_F(NavDBTest, EditionIsTheRemainderModulo65536WithItsSign) {
    for (auto [field3, edition] : {std::pair{805, 805}, {65536 + 12, 12}, {-7, -7}, {-65536 - 3, -3}}) {
        const std::string path = dir.Write("e.dat", Image(kMagic, 1, field3, Index({{'L', 1}}), {kOne}));
        ASSERT_TRUE(CheckNavDBFile(path)) << field3;
        EXPECT_EQ(NavDBEdition, edition) << field3;
    }
}

// A file that changes between the check and the deferred load is checked again.
TEST_F(NavDBTest, LoadChecksTheIndexAgain) {
    const std::string path = dir.Write("late.dat", Image(kMagic, 1, 0, Index({{'L', 1}}), {kOne}));
    ASSERT_TRUE(CheckNavDBFile(path));
    dir.Write("late.dat", Image(kMagic, 1, 0, Index({{'L', 40}}), {kOne}));
    EXPECT_FALSE(LoadNavDBFile(path));
    EXPECT_EQ(NavRecords.Count(), 0);
}

TEST_F(NavDBTest, LoadKeepsTwelveBytesPerWaypoint) {
    std::vector<RawRecord> records(1000, kOne);
    const std::string path = dir.Write("big.dat", Image(kMagic, 1000, 0, Index({{'L', 1}}), records));
    ASSERT_TRUE(LoadNavDBFile(path));
    EXPECT_EQ(NavRecords.Count(), 1000);
    EXPECT_LE(NavRecords.MemoryBytes(), 12u * (1000 + 13));
    EXPECT_EQ(NavRecords(1000).field1, kOne.f1);
}

// ---- Identifiers -------------------------------------------------------------

struct CharCase {
    char c;
    int code;
};

class IdentCharTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(IdentCharTest, Code) { EXPECT_EQ(IdentCharCode(GetParam().c), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(Chars, IdentCharTest,
                         ::testing::Values(CharCase{' ', 0}, CharCase{'0', 1}, CharCase{'9', 10}, CharCase{'A', 11},
                                           CharCase{'Z', 36}, CharCase{'a', 0}, CharCase{'-', 0},
                                           CharCase{'\xC3', 0}));

struct EncodeCase {
    const char* ident;
    std::int32_t key;
};

class EncodeIdentTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeIdentTest, Key) { EXPECT_EQ(EncodeIdent(GetParam().ident), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(
    Examples, EncodeIdentTest,
    ::testing::Values(EncodeCase{"LFPG", 373400640}, EncodeCase{"KJFK", 357631296}, EncodeCase{"A", 184549376},
                      EncodeCase{"", 0}, EncodeCase{"ZZZZZ", 36 * 16777216 + 36 * 262144 + 36 * 4096 + 36 * 64 + 36},
                      EncodeCase{"LFPGX1", Key("LFPGX")}));

TEST(EncodeIdent, TestKeysAgreeWithTheWorkedExamples) {
    EXPECT_EQ(Key("LFPG"), kLFPG);
    EXPECT_EQ(Key("KJFK"), kKJFK);
}

TEST(EncodeIdent, FirstCharacterCodeIsTheKeyOver2To24) { EXPECT_EQ(EncodeIdent("LFPG") >> 24, 22); }

// ---- Search ------------------------------------------------------------------

// Records sorted by key: AB (airport), ABC x3 (airport, VOR, NDB), ABD, KJFK, LFPG.
std::vector<RawRecord> SearchRecords() {
    return {
        {Field1(0, "AB"), Field(Tenths(10, 0, 0), 0), Field(Tenths(10, 0, 0), 0)},
        {Field1(0, "ABC"), Field(Tenths(48, 43, 10), 0), Field(Tenths(2, 23, 0), 0)},
        {Field1(1, "ABC"), Field(Tenths(48, 50, 0), 11390 >> 8), Field(Tenths(2, 30, 0), 11390 & 255)},
        {Field1(2, "ABC"), Field(-Tenths(33, 56, 0), 3750 >> 8), Field(-Tenths(118, 24, 0), 3750 & 255)},
        {Field1(0, "ABD"), 0, 0},
        {Field1(0, "KJFK"), Field(Tenths(40, 38, 23), 0), Field(-Tenths(73, 46, 44), 0)},
        {Field1(0, "LFPG"), Field(Tenths(49, 0, 46.1), 0), Field(Tenths(2, 33, 0), 0)},
    };
}

class NavDBSearchTest : public NavDBTest {
protected:
    void SetUp() override {
        const auto records = SearchRecords();
        path = dir.Write("search.dat", Image(kMagic, static_cast<std::int32_t>(records.size()), 805,
                                             Index({{'A', 1}, {'K', 6}, {'L', 7}}), records));
        ASSERT_TRUE(CheckNavDBFile(path));
        ASSERT_TRUE(LoadNavDBFile(path));
    }
    std::string path;
};

struct FindCase {
    const char* ident;
    std::int32_t first, last;
};

class FindIdentTest : public NavDBSearchTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindIdentTest, Range) {
    const IdentRange r = FindIdent(GetParam().ident);
    EXPECT_EQ(r.first, GetParam().first);
    EXPECT_EQ(r.last, GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Idents, FindIdentTest,
                         ::testing::Values(FindCase{"ABC", 2, 4},  // three records share it
                                           FindCase{"AB", 1, 1}, FindCase{"ABD", 5, 5}, FindCase{"LFPG", 7, 7},
                                           FindCase{"KJFK", 6, 6},
                                           FindCase{"ZZZ", 0, 0},  // first character with index 0
                                           FindCase{"B", 0, 0}, FindCase{"ABB", 0, 0},
                                           FindCase{"LFPO", 0, 0},  // past the last record
                                           FindCase{"", 0, 0}, FindCase{"-AB", 0, 0}));

TEST_F(NavDBSearchTest, ListLinesAndDetails) {
    EXPECT_EQ(FormatWaypointLine(2), "APT  N48\u00B043' E002\u00B023' ");
    EXPECT_EQ(FormatWaypointLine(4), "NDB  S33\u00B056' W118\u00B024' ");
    EXPECT_EQ(FormatWaypointLine(6), "APT  N40\u00B038' W073\u00B047' ");  // 46'44" rounds up
    EXPECT_EQ(WaypointDetails(2, "."), "Airport");
    EXPECT_EQ(WaypointDetails(3, "."), "VOR - Frequency 113.90");
    EXPECT_EQ(WaypointDetails(3, ","), "VOR - Frequency 113,90");
    EXPECT_EQ(WaypointDetails(4, "."), "NDB - Frequency 375.0");
    EXPECT_EQ(WaypointDetails(4, ","), "NDB - Frequency 375,0");
}

TEST_F(NavDBSearchTest, FrequencyBytesLeaveTheAnglesIntact) {
    SetImportFromRecord(4);
    EXPECT_EQ(ImportLat, -Tenths(33, 56, 0));
    EXPECT_EQ(ImportLon, -Tenths(118, 24, 0));
    EXPECT_EQ(FrequencyOf(NavRecords(3)), 11390);
}

TEST(NavDBTypes, IntersectionAndNdbHaveNegativeField1) {
    const NavRecord r{Field1(3, "ABC"), 0, 0};
    EXPECT_LT(r.field1, 0);
    EXPECT_EQ(WaypointTypeOf(r), kWaypointIntersection);
    EXPECT_EQ(WaypointTypeOf(NavRecord{Field1(2, "ABC"), 0, 0}), kWaypointNdb);
}

// ---- Angles ----------------------------------------------------------------------

struct SplitCase {
    std::int32_t v;
    bool withSeconds;
    AngleParts parts;
};

class SplitAngleTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitAngleTest, Parts) {
    const SplitCase& c = GetParam();
    const AngleParts p = SplitAngle(c.v, c.withSeconds);
    EXPECT_EQ(p.degrees, c.parts.degrees);
    EXPECT_EQ(p.minutes, c.parts.minutes);
    EXPECT_EQ(p.seconds, c.parts.seconds);
    EXPECT_EQ(p.tenths, c.parts.tenths);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, SplitAngleTest,
    ::testing::Values(
        SplitCase{3239999, false, {90, 0, 0, 0}},  // 89°59'59.9" to the next minute and degree
        SplitCase{3239999, true, {89, 59, 59, 9}}, SplitCase{-3239999, true, {89, 59, 59, 9}},  // the magnitude
        SplitCase{1754105, false, {48, 44, 0, 0}},                                              // 48°43'30.5"
        SplitCase{1754105, true, {48, 43, 30, 5}}, SplitCase{1754099, false, {48, 43, 0, 0}},   // 29.9" stays
        SplitCase{0, true, {0, 0, 0, 0}}, SplitCase{INT32_MIN, true, {59652, 19, 24, 8}}));     // no overflow

// ---- Import texts --------------------------------------------------------------------

struct FieldsCase {
    std::int32_t lat, lon;
    bool withSeconds;
    const char* decSep;
    bool north;
    const char *latDeg, *latMin, *latSec;
    bool east;
    const char *lonDeg, *lonMin, *lonSec;
};

class SetWaypointFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(SetWaypointFieldsTest, Texts) {
    const FieldsCase& c = GetParam();
    ImportLat = c.lat;
    ImportLon = c.lon;
    const WaypointFields f = SetWaypointFields(c.withSeconds, c.decSep);
    EXPECT_TRUE(f.valid);
    EXPECT_EQ(f.north, c.north);
    EXPECT_EQ(f.latDeg, c.latDeg);
    EXPECT_EQ(f.latMin, c.latMin);
    EXPECT_EQ(f.latSec, c.latSec);
    EXPECT_EQ(f.east, c.east);
    EXPECT_EQ(f.lonDeg, c.lonDeg);
    EXPECT_EQ(f.lonMin, c.lonMin);
    EXPECT_EQ(f.lonSec, c.lonSec);
}

INSTANTIATE_TEST_SUITE_P(
    Imports, SetWaypointFieldsTest,
    ::testing::Values(FieldsCase{1754105, 85800, true, ".", true, "48", "43", "30.5", true, "2", "23", "0.0"},
                      FieldsCase{1754105, 85800, true, ",", true, "48", "43", "30,5", true, "2", "23", "0,0"},
                      FieldsCase{1754105, 85800, false, ".", true, "48", "44", "", true, "2", "23", ""},
                      FieldsCase{-Tenths(33, 56, 0), -Tenths(118, 24, 0), true, ".", false, "33", "56", "0.0", false,
                                 "118", "24", "0.0"},
                      // 89°59'30" without seconds becomes 90° 0' (the window's range check refuses it)
                      FieldsCase{Tenths(89, 59, 30), 0, false, ".", true, "90", "0", "", true, "0", "0", ""}));

TEST(SetWaypointFields, DamagedRecordIsNotImported) {
    for (auto [lat, lon] : {std::pair{Tenths(233, 0, 0), 0}, {0, Tenths(181, 0, 0)}, {-Tenths(90, 0, 1), 0}}) {
        ImportLat = lat;
        ImportLon = lon;
        EXPECT_FALSE(SetWaypointFields(true, ".").valid) << lat << " " << lon;
    }
    ImportLat = Tenths(90, 0, 0);
    ImportLon = -Tenths(180, 0, 0);
    EXPECT_TRUE(SetWaypointFields(false, ".").valid);
}

// ---- Names ---------------------------------------------------------------------------

struct NameCase {
    const char* file;
    std::int32_t edition;
    const char* shown;
};

class DisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameTest, Text) { EXPECT_EQ(NavDBDisplayName(GetParam().file, GetParam().edition), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Names, DisplayNameTest,
                         ::testing::Values(NameCase{"europe_2008.dat", 805, "europe_200.. (0805)"},
                                           NameCase{"abc.dat", 7, "abc (0007)"},
                                           NameCase{"abcdefghij.dat", 12, "abcdefghij (0012)"},  // exactly ten
                                           NameCase{"abc.dat", -7, "abc (-0007)"},
                                           NameCase{"NAVDATA.DAT", 65535, "NAVDATA (65535)"},
                                           NameCase{"\u00E9t\u00E9-\u00E0-l\u00E0-bas.dat", 1,
                                                    "\u00E9t\u00E9-\u00E0-l\u00E0-b.. (0001)"}));

TEST(NavDBFileName, TextAfterTheLastSeparator) {
    EXPECT_EQ(NavDBFileName("/home/pilot/db/europe.dat"), "europe.dat");
    EXPECT_EQ(NavDBFileName("C:\\Nav\\NAVDATA.DAT"), "NAVDATA.DAT");
    EXPECT_EQ(NavDBFileName("plain.dat"), "plain.dat");
}

TEST(IdentFromTyped, BoxRules) {
    std::string id;
    EXPECT_TRUE(IdentFromTyped("lfpg", id));
    EXPECT_EQ(id, "LFPG");
    EXPECT_FALSE(IdentFromTyped("LFPGXY", id)) << "a sixth character is refused";
    EXPECT_FALSE(IdentFromTyped("LF-G", id));
    EXPECT_TRUE(IdentFromTyped("K1", id));
    EXPECT_EQ(id, "K1");
}

}  // namespace
}  // namespace tirvolo
