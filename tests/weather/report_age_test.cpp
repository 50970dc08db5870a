// The age of a fetched report against the clock: today's date, the New Year,
// a year-old report, forecasts whose validity has ended. Ages worked out by
// hand from the dates.
#include "weather/report_age.h"

#include <gtest/gtest.h>

using namespace tirvolo::weather;

namespace {

struct AgeCase {
    const char* name;
    const char* recorded;
    const char* report;
    int year, month, day, hour, minute;  // the clock
    std::int64_t minutes;
    bool stale;
    const char* text;
    const char* warning;
};

class AgeTest : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeTest, FromTheReportAndTheClock) {
    const AgeCase& c = GetParam();
    const ReportAge age =
        AgeOfReport(DecodeReport(c.report), c.recorded, UtcSeconds(c.year, c.month, c.day, c.hour, c.minute));
    ASSERT_TRUE(age.known);
    EXPECT_EQ(age.minutes, c.minutes);
    EXPECT_EQ(age.stale, c.stale);
    EXPECT_EQ(age.text, c.text);
    EXPECT_EQ(age.warning, c.warning);
}

const char* const kOld = "this report is more than 3 hours old: it is not current weather";

INSTANTIATE_TEST_SUITE_P(
    Cases, AgeTest,
    ::testing::Values(
        AgeCase{"Today", "2026/12/19 08:20", "METAR LFPG 190820Z 24012KT 9999 FEW030 08/04 Q1018", 2026, 12, 19, 10,
                30, 130, false, "observed 2 h 10 min ago", ""},
        AgeCase{"ThreeHoursIsStillCurrent", "2026/12/19 07:30", "LFPG 190730Z 24012KT CAVOK 08/04 Q1018", 2026, 12,
                19, 10, 30, 180, false, "observed 3 h ago", ""},
        AgeCase{"JustOverThreeHours", "2026/12/19 07:29", "LFPG 190729Z 24012KT CAVOK 08/04 Q1018", 2026, 12, 19,
                10, 30, 181, true, "observed 3 h 1 min ago", kOld},
        // The latest report of the old year, read just after midnight.
        AgeCase{"NewYear", "2026/12/31 23:50", "LFPG 312350Z 24012KT CAVOK 08/04 Q1018", 2027, 1, 1, 0, 20, 30, false,
                "observed 30 min ago", ""},
        AgeCase{"YearOld", "2025/12/31 23:50", "LFPG 312350Z 24012KT CAVOK 08/04 Q1018", 2026, 12, 18, 12, 0,
                (351 * 24 + 12) * 60 + 10, true, "observed 351 days 12 h ago", kOld},
        AgeCase{"AheadOfTheClock", "2026/12/19 12:00", "LFPG 191200Z 24012KT CAVOK 08/04 Q1018", 2026, 12, 19, 10,
                0, -120, true, "observed on the 19th at 12:00 UTC",
                "the report's time is later than this computer's clock: check the clock"},
        AgeCase{"TafValid", "2026/12/19 05:20", "TAF LFPG 190520Z 1906/2012 24012KT CAVOK", 2026, 12, 19, 10, 0, 280,
                false, "issued 4 h 40 min ago, valid until the 20th at 12:00 UTC", ""},
        AgeCase{"TafEnded", "2026/12/18 05:20", "TAF LFPG 180520Z 1806/1912 24012KT CAVOK", 2026, 12, 19, 14, 5,
                1965, true, "issued 32 h 45 min ago",
                "this forecast's validity ended on the 19th at 12:00 UTC, 2 h 5 min ago: it is not a current forecast"},
        // Validity to hour 24 across the end of the month.
        AgeCase{"TafToMidnightAtMonthEnd", "2026/11/30 17:40", "TAF KJFK 301740Z 3018/0124 31015KT P6SM", 2026, 12, 1,
                23, 0, 1760, false, "issued 29 h 20 min ago, valid until the 2nd at 00:00 UTC", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Age, DurationTexts) {
    EXPECT_EQ(DurationText(0), "0 min");
    EXPECT_EQ(DurationText(59), "59 min");
    EXPECT_EQ(DurationText(60), "1 h");
    EXPECT_EQ(DurationText(130), "2 h 10 min");
    EXPECT_EQ(DurationText(47 * 60 + 59), "47 h 59 min");
    EXPECT_EQ(DurationText(48 * 60), "2 days");
    EXPECT_EQ(DurationText(3 * 24 * 60 + 4 * 60 + 5), "3 days 4 h");
}

TEST(Age, WithoutTimesIsNotKnownAndTheClockIsTheSystemsByDefault) {
    EXPECT_FALSE(AgeOfReport(DecodeReport("LFPG 24012KT CAVOK"), "", UtcSeconds(2026, 12, 19, 10, 0)).known);
    // Only the date line: the age is taken from it.
    const ReportAge line = AgeOfReport(DecodeReport("LFPG 24012KT"), "2026/12/19 09:00", UtcSeconds(2026, 12, 19, 10, 0));
    EXPECT_TRUE(line.known);
    EXPECT_EQ(line.minutes, 60);
    EXPECT_EQ(UtcYear(UtcSeconds(2026, 12, 19, 0, 0)), 2026);
    EXPECT_GE(UtcYear(Clock().NowUtc()), 2026);
}

}  // namespace
