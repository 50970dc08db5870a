#include "core/sun.h"

#include <gtest/gtest.h>

#include <libnova/julian_day.h>

#include <cmath>
#include <string>

#include "core/angles.h"

using namespace tirvolo;

namespace {

struct JulianCase {
    int day, month, year;
    double jd;
};

// Values from Meeus' worked examples and tables, at 0 h UT.
const JulianCase kJulianCases[] = {
    {1, 1, 2000, 2451544.5},  {1, 1, 1999, 2451179.5},  {27, 1, 1987, 2446822.5},
    {27, 1, 1988, 2447187.5}, {19, 6, 1987, 2446965.5}, {19, 6, 1988, 2447331.5},
    {4, 10, 1957, 2436115.5}, {29, 2, 2000, 2451603.5}, {1, 3, 2000, 2451604.5},
    {28, 2, 1900, 2415078.5}, {1, 3, 1900, 2415079.5},  {1, 1, 1950, 2433282.5},
};

class JulianDay : public testing::TestWithParam<JulianCase> {};

TEST_P(JulianDay, MatchesKnownValue) {
    const auto& c = GetParam();
    EXPECT_EQ(GetJulianDay(c.day, c.month, c.year), c.jd) << c.day << "." << c.month << "." << c.year;
}

INSTANTIATE_TEST_SUITE_P(Dates, JulianDay, testing::ValuesIn(kJulianCases));

TEST(JulianDayCalendar, AgreesWithLibnovaAcrossTheWindowsDateRange) {
    // Every month start and mid-month from 1950 to 2050 includes every January
    // and February, which go through months 13 and 14 of the previous year.
    for (int year = 1950; year <= 2050; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 15, 28}) {
                ln_date d{year, month, day, 0, 0, 0.0};
                ASSERT_EQ(GetJulianDay(day, month, year), ln_get_julian_day(&d))
                    << day << "." << month << "." << year;
            }
        }
    }
}

TEST(JulianDayCalendar, ConsecutiveDaysAcrossMarchFirst) {
    EXPECT_EQ(GetJulianDay(1, 3, 2023) - GetJulianDay(28, 2, 2023), 1);
    EXPECT_EQ(GetJulianDay(1, 3, 2024) - GetJulianDay(29, 2, 2024), 1);
    EXPECT_EQ(GetJulianDay(1, 1, 2024) - GetJulianDay(31, 12, 2023), 1);
}

TEST(JulianDayCalendar, FirstOfJanuary2000IsHalfADayBeforeJ2000) {
    double t = (GetJulianDay(1, 1, 2000) - 2451545) / 36525;
    EXPECT_EQ(t, -1.0 / 73050);
}

// Meeus, example 25.a and 28.b: 1992 October 13.0 (JD 2448908.5).
TEST(SunPosition, MeeusExample1992October13) {
    double declination = 0, eqTime = 0;
    GetSunPosition((2448908.5 - 2451545) / 36525, declination, eqTime);
    EXPECT_NEAR(declination * RAD_TO_DEG, -7.78507, 2e-4);
    EXPECT_NEAR(eqTime, 13.0 + 42.7 / 60, 0.01);
}

TEST(SunPosition, SolsticesAndEquationOfTimeExtremes) {
    struct Case {
        int day, month, year;
        double declinationDeg, eqTimeMin, tolDecl, tolEq;
    };
    // Near-solstice declinations and the well-known extremes of the equation of
    // time (about -14.2 min mid-February, +16.4 min early November).
    const Case cases[] = {
        {21, 6, 2024, 23.44, -1.8, 0.01, 0.2},
        {21, 12, 2024, -23.44, 1.8, 0.01, 0.2},
        {11, 2, 2024, -14.1, -14.2, 0.1, 0.1},
        {3, 11, 2024, -15.3, 16.4, 0.1, 0.1},
    };
    for (const auto& c : cases) {
        double declination = 0, eqTime = 0;
        GetSunPosition((GetJulianDay(c.day, c.month, c.year) + 0.5 - 2451545) / 36525,
                       declination, eqTime);
        EXPECT_NEAR(declination * RAD_TO_DEG, c.declinationDeg, c.tolDecl) << c.day << "." << c.month;
        EXPECT_NEAR(eqTime, c.eqTimeMin, c.tolEq) << c.day << "." << c.month;
    }
}

constexpr double kDeg = DEG_TO_RAD;

TEST(SunRiseDown, ZenithConstantsAreTheDegreeValuesInRadians) {
    EXPECT_EQ(ZENITH_SUNRISE, 1.5853349194640078);
    EXPECT_EQ(ZENITH_CIVIL, 1.6755160819145547);
    EXPECT_EQ(ZENITH_NAUTICAL, 1.7802358370342144);
    EXPECT_EQ(ZENITH_ASTRONOMICAL, 1.884955592153874);
    EXPECT_DOUBLE_EQ(ZENITH_SUNRISE, 90.833 * kDeg);
    EXPECT_DOUBLE_EQ(ZENITH_CIVIL, 96 * kDeg);
    EXPECT_DOUBLE_EQ(ZENITH_NAUTICAL, 102 * kDeg);
    EXPECT_DOUBLE_EQ(ZENITH_ASTRONOMICAL, 108 * kDeg);
}

TEST(SunRiseDown, EquatorAtTheEquinoxHasTwelveHourDay) {
    double morning = 0, evening = 0;
    GetRiseDownTime(20, 3, 2024, 0, 0, ZENITH_SUNRISE, morning, evening);
    // Day slightly longer than 12 h because of the 0.833 deg below the horizon.
    EXPECT_NEAR(evening - morning, 727, 2);
    EXPECT_NEAR((morning + evening) / 2, 720 + 7.5, 1);  // equation of time about -7.5 min
}

TEST(SunRiseDown, TwilightsWidenInOrder) {
    const double zeniths[] = {ZENITH_SUNRISE, ZENITH_CIVIL, ZENITH_NAUTICAL, ZENITH_ASTRONOMICAL};
    double prevMorning = 1e9, prevEvening = -1e9;
    for (double z : zeniths) {
        double morning = 0, evening = 0;
        GetRiseDownTime(15, 10, 2024, 45 * kDeg, 10 * kDeg, z, morning, evening);
        EXPECT_LT(morning, prevMorning);
        EXPECT_GT(evening, prevEvening);
        prevMorning = morning;
        prevEvening = evening;
    }
}

struct PolarCase {
    const char* name;
    int day, month;
    double latitudeDeg, longitudeDeg, zenith;
};

// The Sun never reaches the zenith angle: both times at solar noon.
const PolarCase kNeverReached[] = {
    {"PolarNightNorth", 21, 12, 75, 20, ZENITH_SUNRISE},
    {"PolarNightSouth", 21, 6, -80, -60, ZENITH_SUNRISE},
    {"NoCivilTwilightInPolarWinter", 21, 12, 89, 0, ZENITH_CIVIL},
};

// The Sun never descends to the zenith angle: both times at solar midnight.
const PolarCase kNeverDescended[] = {
    {"MidnightSunNorth", 21, 6, 75, 20, ZENITH_SUNRISE},
    {"MidnightSunSouth", 21, 12, -80, -60, ZENITH_SUNRISE},
    {"WhiteNightNoNauticalDark", 21, 6, 60, 30, ZENITH_NAUTICAL},
};

class SunNeverReaches : public testing::TestWithParam<PolarCase> {};
class SunNeverDescends : public testing::TestWithParam<PolarCase> {};

TEST_P(SunNeverReaches, MorningEqualsEveningAtSolarNoon) {
    const auto& c = GetParam();
    double morning = 0, evening = 0;
    GetRiseDownTime(c.day, c.month, 2024, c.latitudeDeg * kDeg, c.longitudeDeg * kDeg, c.zenith,
                    morning, evening);
    EXPECT_EQ(morning, evening);
    EXPECT_NEAR(morning, 720 - 4 * c.longitudeDeg, 20);
}

TEST_P(SunNeverDescends, EveningIsADayAfterMorningAtSolarMidnight) {
    const auto& c = GetParam();
    double morning = 0, evening = 0;
    GetRiseDownTime(c.day, c.month, 2024, c.latitudeDeg * kDeg, c.longitudeDeg * kDeg, c.zenith,
                    morning, evening);
    // H = pi for both: the times differ by 1440 except for the change of the
    // equation of time over the day that separates the two refinement instants.
    EXPECT_NEAR(evening - morning, 1440, 0.5);
    EXPECT_NEAR(morning, -4 * c.longitudeDeg, 20);
}

std::string PolarName(const testing::TestParamInfo<PolarCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, SunNeverReaches, testing::ValuesIn(kNeverReached), PolarName);
INSTANTIATE_TEST_SUITE_P(Cases, SunNeverDescends, testing::ValuesIn(kNeverDescended), PolarName);

// Each time is refined once from the first estimate made at 0 h UT; the evening
// pass starts again from that estimate, not from the refined morning time.
TEST(SunRiseDown, EachTimeRefinedOnceFromTheFirstEstimate) {
    const int day = 21, month = 6, year = 2024;
    const double lat = 75 * kDeg, lon = 20 * kDeg;  // midnight sun: H = pi throughout
    double jd = GetJulianDay(day, month, year);
    double decl = 0, e0 = 0, eMorning = 0, eEvening = 0;
    GetSunPosition((jd - 2451545) / 36525, decl, e0);
    double firstMorning = 720 + 4 * RAD_TO_DEG * (-lon - PI_VALUE) - e0;
    double firstEvening = 720 + 4 * RAD_TO_DEG * (-lon + PI_VALUE) - e0;
    GetSunPosition((jd + firstMorning / 1440 - 2451545) / 36525, decl, eMorning);
    GetSunPosition((jd + firstEvening / 1440 - 2451545) / 36525, decl, eEvening);

    double morning = 0, evening = 0;
    GetRiseDownTime(day, month, year, lat, lon, ZENITH_SUNRISE, morning, evening);
    EXPECT_NEAR(morning, 720 + 4 * RAD_TO_DEG * (-lon - PI_VALUE) - eMorning, 1e-9);
    EXPECT_NEAR(evening, 720 + 4 * RAD_TO_DEG * (-lon + PI_VALUE) - eEvening, 1e-9);
    // The two refinements see different equations of time.
    EXPECT_GT(std::fabs(eMorning - eEvening), 0.05);
}

TEST(SunRiseDown, DateLineEventsFallOnNeighbouringUtcDays) {
    double morning = 0, evening = 0;
    GetRiseDownTime(21, 6, 2024, 40 * kDeg, 179.5 * kDeg, ZENITH_SUNRISE, morning, evening);
    EXPECT_LT(morning, 0);  // sunrise on the previous UTC day
    EXPECT_GT(evening, 0);
    GetRiseDownTime(21, 6, 2024, 40 * kDeg, -179.5 * kDeg, ZENITH_SUNRISE, morning, evening);
    EXPECT_GT(evening, 1440);  // sunset on the next UTC day
    EXPECT_LT(morning, 1440);
}

struct HourMinCase {
    double minutes;
    const char* text;
};

const HourMinCase kHourMinCases[] = {
    {0, "00:00"},       {365, "06:05"},     {1439.5, "00:00"},  {1438.5, "23:58"},
    {1437.5, "23:58"},  {0.5, "00:00"},     {1.5, "00:02"},     {59.49, "00:59"},
    {59.5, "01:00"},    {1439.49, "23:59"}, {1440, "00:00"},    {1500, "01:00"},
    {2880, "00:00"},    {3000.2, "02:00"},  {-0.5, "00:00"},    {-1, "23:59"},
    {-5, "23:55"},      {-1500, "23:00"},   {-1440, "00:00"},
};

class HourMin : public testing::TestWithParam<HourMinCase> {};

TEST_P(HourMin, Formats) {
    EXPECT_EQ(FormatHourMin(GetParam().minutes), GetParam().text) << GetParam().minutes;
}

INSTANTIATE_TEST_SUITE_P(Cases, HourMin, testing::ValuesIn(kHourMinCases));

}  // namespace
