#include "calculators/sunrise_calc.h"

#include <gtest/gtest.h>

#include <libnova/julian_day.h>
#include <libnova/precession.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>

#include <cmath>
#include <sstream>

#include "cli/cli.h"
#include "core/sun.h"

using namespace tirvolo;

namespace {

CoordinateTexts Coord(bool negative, const std::string& deg, const std::string& min = "") {
    CoordinateTexts t;
    t.negative = negative;
    t.degrees = deg;
    t.minutes = min;
    return t;
}

SunriseInput At(const CoordinateTexts& lat, const CoordinateTexts& lon, int year, int month, int day) {
    SunriseInput in;
    in.lat = lat;
    in.lon = lon;
    in.year = year;
    in.month = month;
    in.day = day;
    return in;
}

int Minutes(const std::string& hhmm) {
    EXPECT_EQ(hhmm.size(), 5u) << hhmm;
    EXPECT_EQ(hhmm[2], ':') << hhmm;
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

struct PolarCase {
    const char* name;
    int month, day;
    int twilight;
};

class PermanentDayNight : public ::testing::TestWithParam<PolarCase> {};

// At 89 deg N the Sun stays above the horizon in June and far below every
// twilight depression in December (noon altitude 1 - 23.44 = -22.4 deg).
TEST_P(PermanentDayNight, NoneFourTimes) {
    const PolarCase& c = GetParam();
    SunriseInput in = At(Coord(false, "89"), Coord(false, "0"), 2005, c.month, c.day);
    in.twilight = c.twilight;
    const SunriseOutput out = CalculateSunrise(in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR, (std::array<std::string, 4>{"None", "None", "None", "None"}));
    EXPECT_EQ(out.message, "Permanent day/night");
    EXPECT_FALSE(out.timesShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PermanentDayNight,
                         ::testing::Values(PolarCase{"June civil", 6, 21, 0}, PolarCase{"June astronomical", 6, 21, 2},
                                           PolarCase{"December civil", 12, 21, 0},
                                           PolarCase{"December astronomical", 12, 21, 2}));

TEST(SunriseFormat, HourMinuteExamples) {
    EXPECT_EQ(FormatHourMin(1439.5), "00:00");
    EXPECT_EQ(FormatHourMin(1438.5), "23:58");
    EXPECT_EQ(FormatHourMin(365), "06:05");
}

// Polar night with twilight: at 70 deg N on 21 December the Sun's noon
// altitude is 90 - 70 - 23.44 = -3.4 deg, above the civil depression of 6 deg,
// so civil dawn and dusk exist around noon while sunrise and sunset do not.
TEST(SunriseMended, TwilightTimesInThePolarNight) {
    SunriseInput in = At(Coord(false, "70"), Coord(false, "0"), 2024, 12, 21);
    const SunriseOutput out = CalculateSunrise(in);
    EXPECT_EQ(out.dataR[0], "None");
    EXPECT_EQ(out.dataR[1], "None");
    EXPECT_EQ(out.message, "Permanent day/night");
    ASSERT_NE(out.dataR[2], "None");
    const int dawn = Minutes(out.dataR[2]), dusk = Minutes(out.dataR[3]);
    // Symmetric about solar noon, 12:00 UTC less the equation of time (+2 min).
    EXPECT_NEAR((dawn + dusk) / 2.0, 718, 3);
    EXPECT_GT(dusk - dawn, 60);
    EXPECT_TRUE(out.timesShown);
    // Nautical twilight is longer still; the astronomical depression of 18
    // deg is reached as well.
    in.twilight = 1;
    const SunriseOutput nautical = CalculateSunrise(in);
    EXPECT_LT(Minutes(nautical.dataR[2]), dawn);
    EXPECT_GT(Minutes(nautical.dataR[3]), dusk);
}

struct ShiftCase {
    const char* name;
    const char* lonDeg;
    bool west;
    int offset;
    const char* message;
};

class SunriseLocalShift : public ::testing::TestWithParam<ShiftCase> {};

// Every time in local time is the UTC time moved by the offset and brought
// into 00:00..23:59, in both directions; the message names what moved.
TEST_P(SunriseLocalShift, AllFourTimesIntoTheDay) {
    const ShiftCase& c = GetParam();
    for (int month = 1; month <= 12; ++month) {
        SunriseInput in = At(Coord(false, "10"), Coord(c.west, c.lonDeg), 2024, month, 15);
        const SunriseOutput utc = CalculateSunrise(in);
        in.localTime = true;
        in.offset = c.offset;
        const SunriseOutput local = CalculateSunrise(in);
        for (size_t i = 0; i < 4; ++i) {
            const int expected = ((Minutes(utc.dataR[i]) + 60 * c.offset) % 1440 + 1440) % 1440;
            EXPECT_EQ(Minutes(local.dataR[i]), expected) << c.name << " month " << month << " result " << i;
        }
        EXPECT_EQ(local.message, c.message) << c.name << " month " << month;
        for (const std::string& text : local.dataR) EXPECT_EQ(text.find('-'), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SunriseLocalShift,
    ::testing::Values(
        // E179: the events are near 06:00 and 18:00 less 11 h 56 min in UTC;
        // with -12 h both come from the previous day.
        ShiftCase{"E179 -12", "179", false, -12, "Sunrise and sunset previous day"},
        // W179 with +12 h: both from the next day.
        ShiftCase{"W179 +12", "179", true, 12, "Sunrise and sunset next day"},
        // E179 in UTC has sunrise on the previous UTC day (about 18:10).
        ShiftCase{"E179 0", "179", false, 0, "Sunrise previous day"},
        // W179: sunset on the next UTC day (about 05:50).
        ShiftCase{"W179 0", "179", true, 0, "Sunset next day"},
        ShiftCase{"E090 +6", "90", false, 6, ""},
        // E0 with +9 h: sunset after midnight, next day.
        ShiftCase{"E000 +9", "0", false, 9, "Sunset next day"},
        // E0 with -9 h: sunrise before midnight, previous day.
        ShiftCase{"E000 -9", "0", false, -9, "Sunrise previous day"}));

TEST(SunriseOptions, UtcIgnoresTheOffset) {
    SunriseInput in = At(Coord(false, "48", "51"), Coord(false, "2", "21"), 2024, 6, 21);
    in.offset = 5;
    const SunriseOutput utc = CalculateSunrise(in);
    // Paris on 21 June 2024: sunrise 05:47 and sunset 21:58 CEST (UTC+2).
    EXPECT_EQ(utc.dataR[0], "03:47");
    EXPECT_EQ(utc.dataR[1], "19:58");
    in.localTime = true;
    in.offset = 2;
    const SunriseOutput cest = CalculateSunrise(in);
    EXPECT_EQ(cest.dataR[0], "05:47");
    EXPECT_EQ(cest.dataR[1], "21:58");
    EXPECT_EQ(cest.message, "");
}

TEST(SunriseOptions, NoAstronomicalDarknessShowsSolarMidnightTwice) {
    SunriseInput in = At(Coord(false, "60"), Coord(false, "0"), 2024, 6, 21);
    in.twilight = 2;
    const SunriseOutput out = CalculateSunrise(in);
    EXPECT_NE(out.dataR[0], "None");
    EXPECT_EQ(out.dataR[2], out.dataR[3]);
    EXPECT_NEAR(Minutes(out.dataR[2]), 2, 5) << "solar midnight, 00:00 UTC plus the equation of time";
}

TEST(SunriseInputs, BoxesAndDates) {
    EXPECT_FALSE(CalculateSunrise(At(Coord(false, "90"), Coord(false, "0"), 2024, 1, 1)).calculated);
    EXPECT_FALSE(CalculateSunrise(At(Coord(false, "45", "60"), Coord(false, "0"), 2024, 1, 1)).calculated);
    EXPECT_FALSE(CalculateSunrise(At(Coord(false, "45"), Coord(false, "180"), 2024, 1, 1)).calculated);
    EXPECT_FALSE(CalculateSunrise(At(Coord(false, ""), Coord(false, "0"), 2024, 1, 1)).calculated);
    EXPECT_TRUE(CalculateSunrise(At(Coord(true, "89", "59"), Coord(true, "179", "59"), 1950, 1, 1)).calculated);
    EXPECT_TRUE(CalculateSunrise(At(Coord(false, "0"), Coord(false, "0"), 2050, 12, 31)).calculated);
    EXPECT_FALSE(CalculateSunrise(At(Coord(false, "0"), Coord(false, "0"), 1949, 12, 31)).calculated);
    EXPECT_FALSE(CalculateSunrise(At(Coord(false, "0"), Coord(false, "0"), 2051, 1, 1)).calculated);
    int y = 0, m = 0, d = 0;
    std::string error;
    EXPECT_TRUE(ParseSunriseDate("2024-02-29", y, m, d, error));
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    EXPECT_FALSE(ParseSunriseDate("2023-02-29", y, m, d, error));
    EXPECT_FALSE(ParseSunriseDate("2024-2-29", y, m, d, error));
    EXPECT_FALSE(ParseSunriseDate("1949-12-31", y, m, d, error));
    EXPECT_TRUE(ParseSunriseDate("1950-01-01", y, m, d, error));
    EXPECT_TRUE(ParseSunriseDate("2050-12-31", y, m, d, error));
    EXPECT_FALSE(ParseSunriseDate("2050-12-31x", y, m, d, error));
    const PointInputs boxes = SunriseInputs();
    EXPECT_EQ(boxes.lat.parts[0].toolTip, "Latitude degrees (0 to 89)");
    EXPECT_EQ(boxes.lon.parts[1].toolTip, "Longitude minutes (0 to 59)");
    EXPECT_EQ(boxes.lon.parts[0].index, 2);
}

// ---- Against libnova ------------------------------------------------------

constexpr double kJ2000 = 2451545.0;

void SolarEquOfDate(double jd, ln_equ_posn* position) {
    ln_equ_posn j2000{};
    ln_get_solar_equ_coords(jd, &j2000);
    ln_get_equ_prec2(&j2000, kJ2000, jd, position);
}

// libnova's morning and evening events nearest to the given times (minutes
// after 0 h UT of the date, possibly on the day before or after), so that the
// same events are compared; false when the Sun does not cross the altitude.
bool LibnovaNearest(int year, int month, int day, double latDeg, double lonDeg, double horizon,
                    double nearMorning, double nearEvening, double& morning, double& evening) {
    ln_date date{year, month, day, 0, 0, 0.0};
    const double jd0 = ln_get_julian_day(&date);
    ln_lnlat_posn observer{lonDeg, latDeg};
    double bestM = 1e9, bestE = 1e9;
    for (double offset : {0.0, -0.5, 0.5, -1.0, 1.0, -1.5, 1.5}) {
        ln_rst_time rst{};
        if (ln_get_body_rst_horizon(jd0 + offset, &observer, SolarEquOfDate, horizon, &rst) != 0) return false;
        const double m = (rst.rise - jd0) * 1440, e = (rst.set - jd0) * 1440;
        if (std::fabs(m - nearMorning) < std::fabs(bestM - nearMorning)) bestM = m;
        if (std::fabs(e - nearEvening) < std::fabs(bestE - nearEvening)) bestE = e;
    }
    morning = bestM;
    evening = bestE;
    return true;
}

struct Event {
    const char* name;
    int twilight;     // -1: sunrise and sunset
    double horizon;   // altitude of the Sun's centre, degrees
    double maxLatitude;
    // What the algorithm reaches with its single refinement from an estimate
    // at 0 h UT, plus half a minute for each side's rounding: the deeper the
    // depression, the slower the Sun crosses it and the larger the error.
    double toleranceMinutes;
};

class SunriseAgainstLibnova : public ::testing::TestWithParam<Event> {};

// The window's texts (UTC) against libnova's rise/set search on the Sun's
// apparent place of date, for generated dates and places.
TEST_P(SunriseAgainstLibnova, WithinTheAlgorithmsReach) {
    const Event& ev = GetParam();
    int compared = 0;
    double worst = 0;
    unsigned seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    for (int k = 0; k < 400; ++k) {
        const int year = 1950 + next(101), month = 1 + next(12), day = 1 + next(28);
        const int maxLat = static_cast<int>(ev.maxLatitude);
        const int latDeg = next(maxLat + 1), latMin = next(60) * (latDeg < maxLat ? 1 : 0);
        const int lonDeg = next(180), lonMin = next(60);
        const bool south = next(2) == 1, west = next(2) == 1;
        SunriseInput in = At(Coord(south, std::to_string(latDeg), std::to_string(latMin)),
                             Coord(west, std::to_string(lonDeg), std::to_string(lonMin)), year, month, day);
        in.twilight = ev.twilight < 0 ? 0 : ev.twilight;
        const SunriseOutput out = CalculateSunrise(in);
        ASSERT_TRUE(out.calculated);
        const size_t first = ev.twilight < 0 ? 0 : 2;
        if (out.dataR[first] == "None" || out.dataR[first] == out.dataR[first + 1]) continue;
        const double lat = (latDeg + latMin / 60.0) * (south ? -1 : 1);
        const double lon = (lonDeg + lonMin / 60.0) * (west ? -1 : 1);
        const int shownM = Minutes(out.dataR[first]), shownE = Minutes(out.dataR[first + 1]);
        // The raw times only say which of libnova's events are the same ones.
        double rawM = 0, rawE = 0;
        const double zenith[4] = {ZENITH_SUNRISE, ZENITH_CIVIL, ZENITH_NAUTICAL, ZENITH_ASTRONOMICAL};
        GetRiseDownTime(day, month, year, lat * 0.017453292519943278, lon * 0.017453292519943278,
                        zenith[ev.twilight + 1], rawM, rawE);
        double refM = 0, refE = 0;
        if (!LibnovaNearest(year, month, day, lat, lon, ev.horizon, rawM, rawE, refM, refE)) continue;
        const auto diff = [](double shown, double ref) {
            const double d = std::fmod(std::fabs(shown - ref), 1440.0);
            return std::fmin(d, 1440 - d);
        };
        ++compared;
        worst = std::fmax(worst, std::fmax(diff(shownM, refM), diff(shownE, refE)));
        EXPECT_LE(diff(shownM, refM), ev.toleranceMinutes) << ev.name << " " << year << "-" << month << "-" << day << " lat " << lat
                                           << " lon " << lon << ": " << out.dataR[first] << " vs " << refM;
        EXPECT_LE(diff(shownE, refE), ev.toleranceMinutes) << ev.name << " " << year << "-" << month << "-" << day << " lat " << lat
                                           << " lon " << lon << ": " << out.dataR[first + 1] << " vs " << refE;
    }
    EXPECT_GT(compared, 300);
    RecordProperty("worst_minutes", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Events, SunriseAgainstLibnova,
                         ::testing::Values(Event{"sunrise", -1, -0.833, 60, 1.5}, Event{"civil", 0, -6, 60, 2},
                                           Event{"nautical", 1, -12, 55, 3}, Event{"astronomical", 2, -18, 40, 4}),
                         [](const ::testing::TestParamInfo<Event>& info) { return std::string(info.param.name); });

// ---- Command line ---------------------------------------------------------

std::string Cli(const std::vector<std::string>& args, int status = 0) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), status) << err.str();
    return status == 0 ? out.str() : err.str();
}

TEST(SunCommand, ExamplesAndRefusals) {
    EXPECT_EQ(Cli({"sun", "--lat", "N89:00", "--lon", "E000:00", "--date", "2005-06-21", "--json"}),
              "{\"sunrise\":null,\"sunrise_text\":\"None\",\"sunset\":null,\"sunset_text\":\"None\","
              "\"dawn\":null,\"dawn_text\":\"None\",\"dusk\":null,\"dusk_text\":\"None\","
              "\"message\":\"Permanent day/night\"}\n");
    const std::string paris = Cli({"sun", "--lat", "N48:51", "--lon", "E002:21", "--date", "2024-06-21",
                                   "--local-offset", "2"});
    EXPECT_NE(paris.find("Sunrise: 05:47\nSunset: 21:58\n"), std::string::npos) << paris;
    Cli({"sun", "--lat", "N90", "--lon", "E000", "--date", "2024-06-21"}, 2);
    Cli({"sun", "--lat", "N48:51:30", "--lon", "E000", "--date", "2024-06-21"}, 2);
    Cli({"sun", "--lat", "N48", "--lon", "E000", "--date", "2051-01-01"}, 2);
    Cli({"sun", "--lat", "N48", "--lon", "E000", "--date", "2024-06-21", "--local-offset", "13"}, 2);
    Cli({"sun", "--lat", "N48", "--lon", "E000", "--date", "2024-06-21", "--local-offset", "+2"}, 2);
    Cli({"sun", "--lat", "N48", "--lon", "E000", "--date", "2024-06-21", "--twilight", "dark"}, 2);
    Cli({"sun", "--lat", "N48", "--date", "2024-06-21"}, 2);
}

}  // namespace
