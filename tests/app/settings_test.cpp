#include "app/settings.h"

#include <QDate>
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "app/inifile.h"
#include "app/startup.h"
#include "app/links.h"
#include "support/file_bytes.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

void ExpectSameSettings(const SettingsData& actual, const SettingsData& expected) {
    EXPECT_EQ(actual.Synchronize, expected.Synchronize);
    EXPECT_EQ(actual.RemindPosition, expected.RemindPosition);
    EXPECT_EQ(actual.AutoUpdateCheck, expected.AutoUpdateCheck);
    EXPECT_EQ(actual.PrevAutoUpdate, expected.PrevAutoUpdate);
    EXPECT_EQ(actual.DefaultUnitSystem, expected.DefaultUnitSystem);
    EXPECT_EQ(actual.DefMVYear, expected.DefMVYear);
    EXPECT_EQ(actual.DefMVModel, expected.DefMVModel);
    EXPECT_EQ(actual.AutoMV, expected.AutoMV);
    EXPECT_EQ(actual.LTOffset, expected.LTOffset);
    EXPECT_EQ(actual.IniTop, expected.IniTop);
    EXPECT_EQ(actual.IniLeft, expected.IniLeft);
    EXPECT_EQ(actual.DBPath, expected.DBPath);
    EXPECT_EQ(actual.LinkCount, expected.LinkCount);
    for (int i = 0; i < kLinkSlots; ++i) {
        EXPECT_EQ(actual.LinkTitle[i], expected.LinkTitle[i]) << "LinkTitle " << i;
        EXPECT_EQ(actual.LinkURL[i], expected.LinkURL[i]) << "LinkURL " << i;
    }
}

// Every setting away from its default, so a setting that is not read shows.
SettingsData Junk() {
    SettingsData s;
    s.Synchronize = 0;
    s.RemindPosition = 1;
    s.AutoUpdateCheck = 1;
    s.PrevAutoUpdate = QStringLiteral("junk date");
    s.DefaultUnitSystem = 1;
    s.DefMVYear = 2008;
    s.DefMVModel = 1;
    s.AutoMV = 1;
    s.LTOffset = 7;
    s.IniTop = 999;
    s.IniLeft = 888;
    s.DBPath = QStringLiteral("/junk.dat");
    for (int i = 0; i < kLinkSlots; ++i) {
        s.LinkTitle[i] = QStringLiteral("junk %1").arg(i);
        s.LinkURL[i] = QStringLiteral("http://junk%1/").arg(i);
    }
    s.LinkCount = 15;
    return s;
}

SettingsData Defaults() {
    SettingsData s;
    RestoreDefaultLinks(s);
    return s;
}

// Settings and SettingsDir pointed at a fresh folder, restored afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedSettings_ = Settings;
        savedDir_ = SettingsDir;
        SettingsDir = dir_.path() + u'/';
        SetDefaultLinks();
    }
    void TearDown() override {
        Settings = savedSettings_;
        SettingsDir = savedDir_;
    }
    QString IniPath() const { return SettingsDir + kSettingsFileName; }
    QStringList FolderEntries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    QTemporaryDir dir_;
    SettingsData savedSettings_;
    QString savedDir_;
};

// ---------------------------------------------------------------- INI reading

struct IniIntCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::int16_t defaultValue, minimum, maximum;
    std::int16_t expected;
};

class ReadIniIntTest : public SettingsFileTest, public ::testing::WithParamInterface<IniIntCase> {};

TEST_P(ReadIniIntTest, ReadsValue) {
    const IniIntCase& c = GetParam();
    WriteBytes(IniPath(), c.text);
    EXPECT_EQ(ReadIniInt(IniPath(), c.section, c.key, c.defaultValue, c.minimum, c.maximum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReadIniIntTest,
    ::testing::Values(
        IniIntCase{"Plain", "[Options]\r\nLTOffset=5\r\n", "Options", "LTOffset", 0, -12, 12, 5},
        IniIntCase{"Negative", "[Options]\r\nLTOffset=-12\r\n", "Options", "LTOffset", 0, -12, 12, -12},
        IniIntCase{"PlusSign", "[Options]\r\nLTOffset=+3\r\n", "Options", "LTOffset", 0, -12, 12, 3},
        IniIntCase{"BelowRange", "[Options]\r\nLTOffset=-13\r\n", "Options", "LTOffset", 0, -12, 12, 0},
        IniIntCase{"AboveRange", "[Options]\r\nDefMVYear=2010\r\n", "Options", "DefMVYear", 2005, 2005, 2009, 2005},
        IniIntCase{"UpperBound", "[WinPos]\r\nIniTop=32000\r\n", "WinPos", "IniTop", 0, 0, 32000, 32000},
        // 65537 would wrap to 1 in 16 bits; it is out of range instead.
        IniIntCase{"Beyond16Bits", "[Options]\r\nAutoMV=65537\r\n", "Options", "AutoMV", 0, 0, 1, 0},
        IniIntCase{"Huge", "[WinPos]\r\nIniTop=99999999999999999999\r\n", "WinPos", "IniTop", 7, 0, 32000, 7},
        IniIntCase{"LeadingDigits", "[Options]\r\nLTOffset=12abc\r\n", "Options", "LTOffset", 0, -12, 12, 12},
        IniIntCase{"NoDigits", "[Options]\r\nLTOffset=abc\r\n", "Options", "LTOffset", 4, -12, 12, 4},
        IniIntCase{"SignOnly", "[Options]\r\nLTOffset=-\r\n", "Options", "LTOffset", 4, -12, 12, 4},
        IniIntCase{"EmptyValue", "[Options]\r\nLTOffset=\r\n", "Options", "LTOffset", 4, -12, 12, 4},
        IniIntCase{"SpacedValue", "[Options]\r\nDefaultUnitSystem= 1 \r\n", "Options", "DefaultUnitSystem", 0, 0, 1, 1},
        IniIntCase{"SpacedKey", "[Options]\r\n  Synchronize  =  0\r\n", "Options", "Synchronize", 1, 0, 1, 0},
        IniIntCase{"CaseOfNames", "[OPTIONS]\r\nltoffset=6\r\n", "Options", "LTOffset", 0, -12, 12, 6},
        IniIntCase{"LineFeedOnly", "[WinPos]\nIniTop=10\nIniLeft=20\n", "WinPos", "IniLeft", 0, 0, 32000, 20},
        IniIntCase{"NoFinalLineEnd", "[WinPos]\r\nIniLeft=21", "WinPos", "IniLeft", 0, 0, 32000, 21},
        IniIntCase{"RepeatedKeyFirstWins", "[Options]\r\nLTOffset=4\r\nLTOffset=7\r\n", "Options", "LTOffset", 0, -12, 12, 4},
        IniIntCase{"RepeatedSectionFirstWins", "[Options]\r\nLTOffset=4\r\n[Options]\r\nLTOffset=7\r\nAutoMV=1\r\n",
                   "Options", "AutoMV", 0, 0, 1, 1},
        IniIntCase{"OtherSection", "[WinPos]\r\nLTOffset=5\r\n", "Options", "LTOffset", 0, -12, 12, 0},
        IniIntCase{"KeyBeforeAnySection", "LTOffset=5\r\n[Options]\r\n", "Options", "LTOffset", 0, -12, 12, 0},
        IniIntCase{"ByteOrderMark", "\xEF\xBB\xBF[Options]\r\nLTOffset=2\r\n", "Options", "LTOffset", 0, -12, 12, 2}),
    [](const ::testing::TestParamInfo<IniIntCase>& info) { return std::string(info.param.name); });

struct IniStringCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
};

class ReadIniStringTest : public SettingsFileTest, public ::testing::WithParamInterface<IniStringCase> {};

TEST_P(ReadIniStringTest, ReadsValue) {
    const IniStringCase& c = GetParam();
    WriteBytes(IniPath(), c.text);
    EXPECT_EQ(ReadIniString(IniPath(), c.section, c.key), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReadIniStringTest,
    ::testing::Values(
        IniStringCase{"Trimmed", "[NavDB]\r\nDBPath=   /a b/c.dat   \r\n", "NavDB", "DBPath", "/a b/c.dat"},
        IniStringCase{"EqualsInValue", "[DBLinks]\r\nLink0=http://x/?a=b&c=d\r\n", "DBLinks", "Link0", "http://x/?a=b&c=d"},
        IniStringCase{"CaseOfNames", "[dblinks]\nTITLE3=Alpha\n", "DBLinks", "Title3", "Alpha"},
        IniStringCase{"Missing", "[DBLinks]\r\nTitle1=x\r\n", "DBLinks", "Title11", ""},
        IniStringCase{"RepeatedKeyFirstWins", "[DBLinks]\r\nTitle0=first\r\nTitle0=second\r\n", "DBLinks", "Title0", "first"},
        IniStringCase{"Utf8", "[NavDB]\r\nDBPath=/d\xC3\xBCsseldorf.dat\r\n", "NavDB", "DBPath", "/d\xC3\xBCsseldorf.dat"}),
    [](const ::testing::TestParamInfo<IniStringCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, IniStringIsCutTo511Characters) {
    const QByteArray value = QByteArray(500, 'a') + QByteArray(20, ' ') + QByteArray(100, 'b');
    WriteBytes(IniPath(), "[NavDB]\r\nDBPath=" + value + "\r\n");
    // The first 511 characters end in spaces, which are trimmed as well.
    EXPECT_EQ(ReadIniString(IniPath(), "NavDB", "DBPath").toStdString(), std::string(500, 'a'));

    WriteBytes(IniPath(), "[NavDB]\r\nDBPath=" + QByteArray(600, 'c') + "\r\n");
    EXPECT_EQ(ReadIniString(IniPath(), "NavDB", "DBPath").toStdString(), std::string(511, 'c'));
}

TEST_F(SettingsFileTest, UnreadableFileReadsAsMissing) {
    const QString missing = SettingsDir + QStringLiteral("none.ini");
    const QString folder = SettingsDir + QStringLiteral("folder.ini");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {missing, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ReadIniInt(path, "Options", "LTOffset", 3, -12, 12), 3);
        EXPECT_TRUE(ReadIniString(path, "Options", "PrevAutoUpdate").isEmpty());
    }
}

TEST(LeadingInteger, SignDigitsAndClamping) {
    EXPECT_EQ(LeadingInteger(QStringLiteral("12abc")), 12);
    EXPECT_EQ(LeadingInteger(QStringLiteral("-0007x")), -7);
    EXPECT_EQ(LeadingInteger(QStringLiteral("+5")), 5);
    EXPECT_EQ(LeadingInteger(QStringLiteral("x12")), std::nullopt);
    EXPECT_EQ(LeadingInteger(QStringLiteral("+")), std::nullopt);
    EXPECT_EQ(LeadingInteger(QStringLiteral("- 5")), std::nullopt);
    EXPECT_EQ(LeadingInteger(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(LeadingInteger(QStringLiteral("99999999999999999999")), 2147483647);
    EXPECT_EQ(LeadingInteger(QStringLiteral("-99999999999999999999")), -2147483647 - 1);
}

// ---------------------------------------------------------------- ReadSettings

struct ReadCase {
    const char* name;
    const char* text;
    std::function<void(SettingsData&)> expect;  // applied to the defaults
};

class ReadSettingsTest : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSettingsTest, ReadsFile) {
    const ReadCase& c = GetParam();
    WriteBytes(IniPath(), c.text);
    Settings = Junk();
    ReadSettings();
    SettingsData expected = Defaults();
    c.expect(expected);
    ExpectSameSettings(Settings, expected);
}

void SetLinks(SettingsData& s, std::initializer_list<std::pair<const char*, const char*>> links) {
    s.LinkTitle = {};
    s.LinkURL = {};
    int i = 0;
    for (const auto& [title, url] : links) {
        s.LinkTitle[i] = QString::fromUtf8(title);
        s.LinkURL[i] = QString::fromUtf8(url);
        ++i;
    }
    s.LinkCount = static_cast<std::int16_t>(i);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadSettingsTest,
    ::testing::Values(
        ReadCase{"OutOfRangeReadsDefaultOthersUnaffected",
                 "[Options]\r\nSynchronize=0\r\nLTOffset=-13\r\nDefMVYear=2010\r\nAutoMV=1\r\n"
                 "[WinPos]\r\nIniTop=32000\r\nIniLeft=32001\r\n",
                 [](SettingsData& s) {
                     s.Synchronize = 0;
                     s.AutoMV = 1;
                     s.IniTop = 32000;
                 }},
        ReadCase{"SpacedUnitSystem", "[Options]\r\nDefaultUnitSystem= 1 \r\n",
                 [](SettingsData& s) { s.DefaultUnitSystem = 1; }},
        ReadCase{"TitlesAt3And7",
                 "[DBLinks]\r\nTitle3=zulu\r\nLink3=http://z.example/\r\nLink5=http://orphan.example/\r\n"
                 "Title7=Alpha\r\nLink7=http://a.example/\r\n",
                 [](SettingsData& s) { SetLinks(s, {{"Alpha", "http://a.example/"}, {"zulu", "http://z.example/"}}); }},
        ReadCase{"NoTitlesInstallsDefaults", "[DBLinks]\r\nLink0=http://orphan.example/\r\n", [](SettingsData&) {}},
        ReadCase{"EmptyFile", "", [](SettingsData&) {}},
        ReadCase{"Title15IsNotRead", "[DBLinks]\r\nTitle15=Extra\r\nLink15=x\r\nTitle14=Last\r\nLink14=y\r\n",
                 [](SettingsData& s) { SetLinks(s, {{"Last", "y"}}); }},
        ReadCase{"NamesWithoutCaseLineFeeds",
                 "[OPTIONS]\nsynchronize=0\nPREVAUTOUPDATE= 3/14/2025 \nltoffset=-3\n"
                 "[winpos]\nINITOP=15\n[navdb]\ndbpath=  /x y/db.dat  \n[dblinks]\ntitle0=  Foo  \nLINK0= http://foo/ \n",
                 [](SettingsData& s) {
                     s.Synchronize = 0;
                     s.PrevAutoUpdate = QStringLiteral("3/14/2025");
                     s.LTOffset = -3;
                     s.IniTop = 15;
                     s.DBPath = QStringLiteral("/x y/db.dat");
                     SetLinks(s, {{"Foo", "http://foo/"}});
                 }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The year a new user's variations are for: this year, within WMM2025's 2025..2029.
std::int16_t ThisYearForWMM2025() {
    return static_cast<std::int16_t>(std::clamp(QDate::currentDate().year(), 2025, 2029));
}

TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
    Settings = Junk();
    ReadSettings();
    // A new user: WMM2025 for this year, everything else the table's defaults.
    SettingsData expected = Defaults();
    expected.DefMVModel = 2;
    expected.DefMVYear = ThisYearForWMM2025();
    ExpectSameSettings(Settings, expected);
    EXPECT_TRUE(FolderEntries().isEmpty()) << "reading must not create the file";
}

struct VariationCase {
    const char* name;
    const char* text;
    int model, year;  // -1: this year within 2025..2029
};

class VariationSettingsTest : public SettingsFileTest,
                              public ::testing::WithParamInterface<VariationCase> {};

TEST_P(VariationSettingsTest, ModelAndYearFitTogether) {
    const VariationCase& c = GetParam();
    WriteBytes(IniPath(), c.text);
    Settings = Junk();
    ReadSettings();
    EXPECT_EQ(Settings.DefMVModel, c.model);
    EXPECT_EQ(Settings.DefMVYear, c.year < 0 ? ThisYearForWMM2025() : c.year);
}

INSTANTIATE_TEST_SUITE_P(
    Files, VariationSettingsTest,
    ::testing::Values(
        // Files of the older version read as they always did.
        VariationCase{"OldFileWithoutTheKeys", "[Options]\r\nAutoMV=1\r\n", 0, 2005},
        VariationCase{"OldIGRF2009", "[Options]\r\nDefMVYear=2009\r\nDefMVModel=0\r\n", 0, 2009},
        VariationCase{"OldWMM2007", "[Options]\r\nDefMVYear=2007\r\nDefMVModel=1\r\n", 1, 2007},
        VariationCase{"OldYear2010", "[Options]\r\nDefMVYear=2010\r\nDefMVModel=1\r\n", 1, 2005},
        VariationCase{"OldYear2004", "[Options]\r\nDefMVYear=2004\r\n", 0, 2005},
        VariationCase{"OldModel2WasOutOfRange", "[Options]\r\nDefMVModel=3\r\n", 0, 2005},
        // WMM2025 and its years.
        VariationCase{"WMM2025In2027", "[Options]\r\nDefMVYear=2027\r\nDefMVModel=2\r\n", 2, 2027},
        VariationCase{"WMM2025In2029", "[Options]\r\nDefMVYear=2029\r\nDefMVModel=2\r\n", 2, 2029},
        VariationCase{"YearBetweenTheModels", "[Options]\r\nDefMVYear=2015\r\nDefMVModel=2\r\n", 2, -1},
        VariationCase{"YearAfterTheModels", "[Options]\r\nDefMVYear=2030\r\nDefMVModel=2\r\n", 2, -1},
        // A year of the other models: the chosen model's default year.
        VariationCase{"WMM2025With2007", "[Options]\r\nDefMVYear=2007\r\nDefMVModel=2\r\n", 2, -1},
        VariationCase{"IGRFWith2026", "[Options]\r\nDefMVYear=2026\r\nDefMVModel=0\r\n", 0, 2005},
        VariationCase{"YearOnlyOfWMM2025", "[Options]\r\nDefMVYear=2026\r\n", 0, 2005}),
    [](const ::testing::TestParamInfo<VariationCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- writing

SettingsData Known() {
    SettingsData s;
    s.Synchronize = 0;
    s.RemindPosition = 1;
    s.AutoUpdateCheck = 1;
    s.PrevAutoUpdate = QStringLiteral("24.03.2025");
    s.DefaultUnitSystem = 1;
    s.DefMVYear = 2007;
    s.DefMVModel = 1;
    s.AutoMV = 1;
    s.LTOffset = -5;
    s.IniTop = 1200;
    s.IniLeft = 3450;
    s.DBPath = QStringLiteral("/data/nav.dat");
    s.LinkTitle[0] = QStringLiteral("Alpha");
    s.LinkURL[0] = QStringLiteral("http://a.example/");
    s.LinkTitle[1] = QStringLiteral("Bravo");
    s.LinkURL[1] = QStringLiteral("http://b.example/?q=1");
    s.LinkTitle[2] = QStringLiteral("beyond the count");
    s.LinkCount = 2;
    return s;
}

TEST(SettingsFileText, ExactBytes) {
    EXPECT_EQ(SettingsFileText(Known()).toStdString(),
              "[Options]\r\n"
              "Synchronize=0\r\n"
              "RemindPosition=1\r\n"
              "AutoUpdateCheck=1\r\n"
              "PrevAutoUpdate=24.03.2025\r\n"
              "DefaultUnitSystem= 1 \r\n"
              "DefMVYear=2007\r\n"
              "DefMVModel=1\r\n"
              "AutoMV=1\r\n"
              "LTOffset=-5\r\n"
              "\r\n"
              "[WinPos]\r\n"
              "IniTop=1200\r\n"
              "IniLeft=3450\r\n"
              "\r\n"
              "[NavDB]\r\n"
              "DBPath=/data/nav.dat\r\n"
              "\r\n"
              "[DBLinks]\r\n"
              "Title0=Alpha\r\n"
              "Link0=http://a.example/\r\n"
              "Title1=Bravo\r\n"
              "Link1=http://b.example/?q=1\r\n");

    const SettingsData defaults;  // empty link list
    EXPECT_EQ(SettingsFileText(defaults).toStdString(),
              "[Options]\r\nSynchronize=1\r\nRemindPosition=0\r\nAutoUpdateCheck=0\r\nPrevAutoUpdate=\r\n"
              "DefaultUnitSystem= 0 \r\nDefMVYear=2005\r\nDefMVModel=0\r\nAutoMV=0\r\nLTOffset=0\r\n"
              "\r\n[WinPos]\r\nIniTop=0\r\nIniLeft=0\r\n"
              "\r\n[NavDB]\r\nDBPath=\r\n"
              "\r\n[DBLinks]\r\n");
}

struct RoundTripCase {
    const char* name;
    std::function<SettingsData()> make;
};

class SettingsRoundTripTest : public SettingsFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SettingsRoundTripTest, WriteThenReadGivesSameSettings) {
    const SettingsData written = GetParam().make();
    Settings = written;
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(ReadBytes(IniPath()), SettingsFileText(written));
    Settings = Junk();
    ReadSettings();
    ExpectSameSettings(Settings, written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRoundTripTest,
    ::testing::Values(
        RoundTripCase{"EverySetting",
                      [] {
                          SettingsData s;
                          s.Synchronize = 0;
                          s.RemindPosition = 1;
                          s.AutoUpdateCheck = 1;
                          s.PrevAutoUpdate = QStringLiteral("3/14/2025");
                          s.DefaultUnitSystem = 1;
                          s.DefMVYear = 2009;
                          s.DefMVModel = 1;
                          s.AutoMV = 1;
                          s.LTOffset = -12;
                          s.IniTop = 32000;
                          s.IniLeft = 1;
                          s.DBPath = QString::fromUtf8("/home/pilot/Navigation Data/Europe \xC3\xBC.dat");
                          const char* names[] = {"alpha", "Bravo", "charlie", "Delta", "echo",
                                                 "Foxtrot", "golf", "Hotel", "india", "Juliett",
                                                 "kilo", "Lima", "mike", "November", "oscar"};
                          for (int i = 0; i < kLinkSlots; ++i) {
                              s.LinkTitle[i] = QString::fromLatin1(names[i]);
                              s.LinkURL[i] = QStringLiteral("https://%1.example/?id=%2&x=1").arg(names[i]).arg(i);
                          }
                          s.LinkCount = 15;
                          return s;
                      }},
        RoundTripCase{"RemindPositionOff",
                      [] {
                          SettingsData s;
                          s.RemindPosition = 0;
                          s.IniTop = 0;
                          s.IniLeft = 0;
                          s.LinkTitle[0] = QStringLiteral("One");
                          s.LinkURL[0] = QStringLiteral("http://one.example/");
                          s.LinkCount = 1;
                          return s;
                      }},
        RoundTripCase{"UpperRangeLimits",
                      [] {
                          SettingsData s;
                          s.LTOffset = 12;
                          s.IniLeft = 32000;
                          s.DefMVYear = 2005;
                          s.LinkTitle[0] = QStringLiteral("x");
                          s.LinkCount = 1;  // link with an empty address
                          return s;
                      }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, WriteReplacesWholeFile) {
    WriteBytes(IniPath(), QByteArray(5000, 'x'));
    Settings = Known();
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(ReadBytes(IniPath()), SettingsFileText(Known()));
    EXPECT_EQ(FolderEntries(), QStringList{kSettingsFileName});
}

// A failed write returns false and leaves the previous file as it was, with
// no partial or temporary file beside it.
class FailedWriteTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        WriteBytes(IniPath(), previous_);
        Settings = Known();
    }
    void ExpectPreviousFileKept() {
        EXPECT_EQ(ReadBytes(IniPath()), previous_);
        EXPECT_EQ(FolderEntries(), QStringList{kSettingsFileName});
    }
    const QByteArray previous_ = "[Options]\r\nSynchronize=0\r\n";
};

#ifdef Q_OS_UNIX
// The disk filling up mid-write, simulated with a file-size limit (this also
// works where the tests run with administrator rights).
TEST_F(FailedWriteTest, DiskFullKeepsPreviousFile) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 40;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteSettings();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    ExpectPreviousFileKept();
}

TEST_F(FailedWriteTest, ReadOnlyFolderKeepsPreviousFile) {
    const QFile::Permissions saved = QFile::permissions(dir_.path());
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(SettingsDir + QStringLiteral("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        QFile::setPermissions(dir_.path(), saved);
        GTEST_SKIP() << "permissions do not stop writes here (administrator rights)";
    }
    const bool written = WriteSettings();
    QFile::setPermissions(dir_.path(), saved);

    EXPECT_FALSE(written);
    ExpectPreviousFileKept();
}
#endif

TEST_F(SettingsFileTest, FolderThatCannotExistFailsCleanly) {
    WriteBytes(SettingsDir + QStringLiteral("plain-file"), "x");
    SettingsDir = SettingsDir + QStringLiteral("plain-file/sub/");
    Settings = Known();
    EXPECT_FALSE(WriteSettings());
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("plain-file")});
}

// ---------------------------------------------------------------- ChooseSettingsDir

class ChooseSettingsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        hadEnv_ = qEnvironmentVariableIsSet("TIRVOLO_SETTINGS_DIR");
        savedEnv_ = qgetenv("TIRVOLO_SETTINGS_DIR");
        qunsetenv("TIRVOLO_SETTINGS_DIR");
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override {
        QStandardPaths::setTestModeEnabled(false);
        if (hadEnv_) qputenv("TIRVOLO_SETTINGS_DIR", savedEnv_);
        else qunsetenv("TIRVOLO_SETTINGS_DIR");
    }
    QTemporaryDir dir_;
    bool hadEnv_ = false;
    QByteArray savedEnv_;
};

TEST_F(ChooseSettingsDirTest, EnvironmentVariableWinsAndIsCreated) {
    const QString wanted = dir_.path() + QStringLiteral("/from-env");
    qputenv("TIRVOLO_SETTINGS_DIR", wanted.toUtf8());
    EXPECT_EQ(ChooseSettingsDir(dir_.path() + u'/'), wanted + u'/');
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

TEST_F(ChooseSettingsDirTest, WritableProgramFolderIsUsed) {
    const QString app = dir_.path();
    EXPECT_EQ(ChooseSettingsDir(app), app + u'/');
    EXPECT_EQ(ChooseSettingsDir(app + u'/'), app + u'/');
    EXPECT_TRUE(QDir(app).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << "the probe file must be removed";
}

// An installed program (its installation's data folder beside its own) keeps
// the settings of each user apart, even where it could write its folder.
TEST_F(ChooseSettingsDirTest, InstalledProgramUsesTheUserConfigFolder) {
    const QString prefix = dir_.path() + QStringLiteral("/prefix");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    EXPECT_TRUE(InstalledDataDir(prefix + QStringLiteral("/bin/")).isEmpty());
    EXPECT_EQ(ChooseSettingsDir(prefix + QStringLiteral("/bin/")), prefix + QStringLiteral("/bin/"));

    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/tirvolo")));
    EXPECT_EQ(InstalledDataDir(prefix + QStringLiteral("/bin/")), prefix + QStringLiteral("/share/tirvolo/"));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    EXPECT_EQ(ChooseSettingsDir(prefix + QStringLiteral("/bin/")), config + u'/');
    EXPECT_TRUE(QDir(prefix + QStringLiteral("/bin")).isEmpty()) << "nothing written beside the program";
}

TEST_F(ChooseSettingsDirTest, UnwritableProgramFolderFallsBackToUserConfig) {
    WriteBytes(dir_.path() + QStringLiteral("/plain-file"), "x");
    const QString app = dir_.path() + QStringLiteral("/plain-file/bin/");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString chosen = ChooseSettingsDir(app);
    EXPECT_EQ(chosen, config + u'/');
    EXPECT_TRUE(QFileInfo(config).isDir());
}

// A program folder the user cannot write (an installed program): the settings
// are written to the per-user folder, and read from the file beside the
// program until the per-user one exists.
TEST_F(ChooseSettingsDirTest, ReadOnlyProgramFolderKeepsTheSettingsBesideIt) {
    const QString app = dir_.path() + QStringLiteral("/program/");
    QDir().mkpath(app);
    WriteBytes(app + kSettingsFileName, "[Options]\r\nDefaultUnitSystem= 1 \r\n");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/';
    QFile::remove(config + kSettingsFileName);

    const SettingsLocation first = ChooseSettingsLocation(app, false);
    EXPECT_EQ(first.writeDir, config);
    EXPECT_EQ(first.readFile, app + kSettingsFileName);
    SettingsDir = first.writeDir;
    SettingsReadFile = first.readFile;
    ReadSettings();
    EXPECT_EQ(Settings.DefaultUnitSystem, 1);
    ASSERT_TRUE(WriteSettings());
    EXPECT_TRUE(ReadBytes(config + kSettingsFileName).contains("DefaultUnitSystem= 1 "));
    EXPECT_EQ(ReadBytes(app + kSettingsFileName), "[Options]\r\nDefaultUnitSystem= 1 \r\n");

    // From now on the per-user file is the user's.
    WriteBytes(config + kSettingsFileName, "[Options]\r\nDefaultUnitSystem= 0 \r\n");
    const SettingsLocation later = ChooseSettingsLocation(app, false);
    EXPECT_EQ(later.writeDir, config);
    EXPECT_EQ(later.readFile, QString());
    SettingsReadFile.clear();
    QFile::remove(config + kSettingsFileName);
}

TEST_F(ChooseSettingsDirTest, WritableProgramFolderReadsAndWritesItsOwnFile) {
    const QString app = dir_.path() + u'/';
    WriteBytes(app + kSettingsFileName, "[Options]\r\nDefaultUnitSystem= 1 \r\n");
    const SettingsLocation location = ChooseSettingsLocation(app, true);
    EXPECT_EQ(location.writeDir, app);
    EXPECT_EQ(location.readFile, QString());
}

TEST_F(ChooseSettingsDirTest, ReallyReadOnlyFolderIsTakenAsSuch) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const QString app = dir_.path() + QStringLiteral("/locked/");
    QDir().mkpath(app);
    WriteBytes(app + kSettingsFileName, "[Options]\r\nDefaultUnitSystem= 1 \r\n");
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' +
                  kSettingsFileName);
    QFile::setPermissions(app, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const SettingsLocation location = ChooseSettingsLocation(app);
    QFile::setPermissions(app, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_NE(location.writeDir, app);
    EXPECT_EQ(location.readFile, app + kSettingsFileName);
}

}  // namespace
}  // namespace tirvolo
