// Sunrise, sunset and civil twilight against libnova's rise/set routine
// (VSOP87 positions with interpolation over three days).
//
// libnova's ln_get_solar_equ_coords returns the Sun referred to the J2000
// equator and equinox, and ln_get_solar_rst_horizon uses those positions with
// the sidereal time of date; fifty years from 2000 that costs about 0.05 deg of
// declination and several minutes in the times. The reference here therefore
// runs libnova's own rise/set routine (ln_get_body_rst_horizon) on libnova's
// solar position precessed to the equinox of date.
#include "core/sun.h"

#include <gtest/gtest.h>

#include <libnova/julian_day.h>
#include <libnova/precession.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>

#include <cmath>
#include <string>

#include "core/angles.h"

using namespace tirvolo;

namespace {

constexpr double kJ2000 = 2451545.0;

// Apparent place of the Sun referred to the equator and equinox of date.
void SolarEquOfDate(double jd, ln_equ_posn* position) {
    ln_equ_posn j2000{};
    ln_get_solar_equ_coords(jd, &j2000);
    ln_get_equ_prec2(&j2000, kJ2000, jd, position);
}

struct ReferenceEvent {
    bool circumpolar = false;
    double riseMinutes = 0;  // nearest libnova event to the given estimate, minutes after 0 h UT
    double setMinutes = 0;
};

// libnova returns the events of a window of about a day around the JD it is given,
// so query the days around the date until both events closest to our own times
// are found: successive events are a day apart, the nearest is the same event.
ReferenceEvent LibnovaEvents(int day, int month, int year, double latDeg, double lonDeg,
                             double horizonDeg, double nearRise, double nearSet) {
    ln_date date{year, month, day, 0, 0, 0.0};
    const double jd0 = ln_get_julian_day(&date);
    ln_lnlat_posn observer{lonDeg, latDeg};  // east positive
    ReferenceEvent out;
    double bestRise = 1e9, bestSet = 1e9;
    for (double offset : {0.0, -0.5, 0.5, -1.0, 1.0, -1.5, 1.5}) {
        ln_rst_time rst{};
        if (ln_get_body_rst_horizon(jd0 + offset, &observer, SolarEquOfDate, horizonDeg, &rst) != 0) {
            out.circumpolar = true;
            return out;
        }
        double rise = (rst.rise - jd0) * 1440;
        double set = (rst.set - jd0) * 1440;
        if (std::fabs(rise - nearRise) < std::fabs(bestRise - nearRise)) bestRise = rise;
        if (std::fabs(set - nearSet) < std::fabs(bestSet - nearSet)) bestSet = set;
        if (std::fabs(bestRise - nearRise) < 720 && std::fabs(bestSet - nearSet) < 720) break;
    }
    out.riseMinutes = bestRise;
    out.setMinutes = bestSet;
    return out;
}

struct Grid {
    const char* name;
    double zenith;
    double horizonDeg;  // libnova: altitude of the Sun's centre, 90 deg minus the zenith angle
    double maxLatitude;
};

const Grid kGrids[] = {
    {"Sunrise", ZENITH_SUNRISE, -0.833, 60},
    {"CivilTwilight", ZENITH_CIVIL, -6.0, 60},
};

class SunAgainstLibnova : public testing::TestWithParam<Grid> {};

TEST_P(SunAgainstLibnova, WithinOneMinute) {
    const Grid& g = GetParam();
    const int years[] = {1950, 2000, 2024, 2050};
    const int months[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const double longitudes[] = {-179.5, -120, -45, 0, 15.5, 100, 179.5};
    int compared = 0, skipped = 0;
    double worst = 0;
    for (int year : years) {
        for (int month : months) {
            for (int day : {1, 21}) {
                for (double lat = -g.maxLatitude; lat <= g.maxLatitude; lat += 10) {
                    for (double lon : longitudes) {
                        double morning = 0, evening = 0;
                        GetRiseDownTime(day, month, year, lat * DEG_TO_RAD, lon * DEG_TO_RAD,
                                        g.zenith, morning, evening);
                        ReferenceEvent ref =
                            LibnovaEvents(day, month, year, lat, lon, g.horizonDeg, morning, evening);
                        if (ref.circumpolar) {
                            ++skipped;
                            continue;
                        }
                        ++compared;
                        double dRise = std::fabs(morning - ref.riseMinutes);
                        double dSet = std::fabs(evening - ref.setMinutes);
                        worst = std::fmax(worst, std::fmax(dRise, dSet));
                        EXPECT_LT(dRise, 1.0) << day << "." << month << "." << year << " lat " << lat
                                              << " lon " << lon << ": " << morning << " vs "
                                              << ref.riseMinutes;
                        EXPECT_LT(dSet, 1.0) << day << "." << month << "." << year << " lat " << lat
                                             << " lon " << lon << ": " << evening << " vs "
                                             << ref.setMinutes;
                    }
                }
            }
        }
    }
    // The grid must really exercise the comparison, not skip its way through.
    EXPECT_GT(compared, 10 * skipped);
    RecordProperty("compared", compared);
    RecordProperty("worst_minutes", std::to_string(worst));
}

INSTANTIATE_TEST_SUITE_P(Grids, SunAgainstLibnova, testing::ValuesIn(kGrids),
                         [](const testing::TestParamInfo<Grid>& info) { return std::string(info.param.name); });

TEST(SunPositionAgainstLibnova, DeclinationWithinOneHundredthOfADegree) {
    for (double jd = 2433282.5; jd < 2470172.5; jd += 97.3) {
        ln_equ_posn equ{};
        SolarEquOfDate(jd, &equ);
        double declination = 0, eqTime = 0;
        GetSunPosition((jd - 2451545) / 36525, declination, eqTime);
        ASSERT_NEAR(declination * RAD_TO_DEG, equ.dec, 0.01) << "JD " << jd;
    }
}

}  // namespace
