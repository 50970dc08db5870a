#include "core/geomag.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/angles.h"

using namespace tirvolo;

namespace {

constexpr int kIGRF = 0;
constexpr int kWMM = 1;
constexpr CalendarDate kEpoch{2005, 1, 1};

double Deg(double degrees) { return degrees * DEG_TO_RAD; }

// Declination from GeographicLib's spherical-harmonic engine (Clenshaw
// summation, Cartesian gradient, its own WGS 84 frame rotation): an
// independent synthesis of the same coefficients.
double ReferenceDeclination(double latDeg, double lonDeg, double altKm, int maxN,
                            const double g[14][14], const double h[14][14]) {
    std::vector<double> c, s;
    for (int m = 0; m <= maxN; ++m)
        for (int n = m; n <= maxN; ++n) c.push_back(n == 0 ? 0 : g[n][m]);
    for (int m = 1; m <= maxN; ++m)
        for (int n = m; n <= maxN; ++n) s.push_back(h[n][m]);
    const GeographicLib::SphericalHarmonic harm(c, s, maxN, 6371.2,
                                                GeographicLib::SphericalHarmonic::SCHMIDT);
    const GeographicLib::Geocentric earth(6378.137, 1 / 298.257223563);
    double x, y, z;
    std::vector<double> rot(9);
    earth.Forward(latDeg, lonDeg, altKm, x, y, z, rot);
    double gx, gy, gz;
    harm(x, y, z, gx, gy, gz);
    // B = -grad V; rot maps east/north/up to geocentric, so its transpose maps back.
    const double bx = -gx, by = -gy, bz = -gz;
    const double east = rot[0] * bx + rot[3] * by + rot[6] * bz;
    const double north = rot[1] * bx + rot[4] * by + rot[7] * bz;
    return std::atan2(east, north) * 180 / std::acos(-1.0);
}

// The model's coefficients advanced to a date, built from the loader's epoch
// tables with an independent day count.
struct ModelAtDate {
    double g[14][14] = {};
    double h[14][14] = {};
    int maxN = 0;
};

ModelAtDate ReferenceModel(int model, const CalendarDate& date) {
    using namespace std::chrono;
    std::memset(MagG, 0, sizeof MagG);
    std::memset(MagH, 0, sizeof MagH);
    if (model == 0) LoadIGRF10(); else LoadWMM2005();
    ModelAtDate out;
    out.maxN = model == 0 ? 13 : 12;
    std::memcpy(out.g, MagG, sizeof MagG);
    std::memcpy(out.h, MagH, sizeof MagH);
    const auto days = (sys_days{year{date.year} / date.month / date.day} -
                       sys_days{year{2005} / January / 1}).count();
    if (days > 0) {
        for (int n = 1; n <= 8; ++n)
            for (int m = 0; m <= n; ++m) {
                out.g[n][m] += days / 365.25 * MagGdot[n][m];
                out.h[n][m] += days / 365.25 * MagHdot[n][m];
            }
    }
    return out;
}

void FillTables(double value) {
    for (auto& row : MagG) for (double& v : row) v = value;
    for (auto& row : MagH) for (double& v : row) v = value;
    for (auto& row : MagGdot) for (double& v : row) v = value;
    for (auto& row : MagHdot) for (double& v : row) v = value;
}

}  // namespace

// --- Published values ---------------------------------------------------

struct PublishedCase {
    const char* name;
    double latDeg, lonDeg;
    int model;
    double declination;
};

class MagVarPublished : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(MagVarPublished, MatchesAtEpoch) {
    const auto& p = GetParam();
    EXPECT_NEAR(GetMagVar(Deg(p.latDeg), Deg(p.lonDeg), 0, kEpoch, p.model), p.declination,
                0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Geomag, MagVarPublished,
    ::testing::Values(PublishedCase{"ParisIGRF", 48.85, 2.35, kIGRF, -1.23},
                      PublishedCase{"ParisWMM", 48.85, 2.35, kWMM, -1.21},
                      PublishedCase{"NullIslandIGRF", 0, 0, kIGRF, -6.70},
                      PublishedCase{"NullIslandWMM", 0, 0, kWMM, -6.71}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Synthesis against an independent engine ----------------------------

TEST(MagVar, AgreesWithIndependentSynthesisOverTheGlobe) {
    const double lats[] = {-89.5, -60, -33.3, -5, 0, 12.5, 48.85, 71, 89.5};
    const double lons[] = {-179.9, -120, -45, 0, 2.35, 90, 151.2, 180};
    const double alts[] = {0, 11.5, 400};
    const CalendarDate dates[] = {kEpoch, {2007, 6, 15}, {2009, 12, 31}};
    for (int model : {kIGRF, kWMM}) {
        for (const auto& date : dates) {
            const ModelAtDate ref = ReferenceModel(model, date);
            for (double lat : lats)
                for (double lon : lons)
                    for (double alt : alts) {
                        const double expected =
                            ReferenceDeclination(lat, lon, alt, ref.maxN, ref.g, ref.h);
                        EXPECT_NEAR(GetMagVar(Deg(lat), Deg(lon), alt, date, model), expected,
                                    1e-7)
                            << "model " << model << " " << date.year << "-" << date.month
                            << "-" << date.day << " lat " << lat << " lon " << lon << " alt "
                            << alt;
                    }
        }
    }
}

TEST(MagVar, ModelsDifferSlightly) {
    const double igrf = GetMagVar(Deg(48.85), Deg(2.35), 0, kEpoch, kIGRF);
    for (int flag : {1, -1, 7}) {
        const double wmm = GetMagVar(Deg(48.85), Deg(2.35), 0, kEpoch, flag);
        EXPECT_NE(igrf, wmm);
        EXPECT_NEAR(igrf, wmm, 0.1);
    }
}

// --- Time step ----------------------------------------------------------

TEST(MagVar, DatesUpToTheEpochUseEpochCoefficients) {
    const CalendarDate earlier[] = {{2004, 12, 31}, {2000, 2, 29}, {1990, 7, 1}};
    for (int model : {kIGRF, kWMM}) {
        const double atEpoch = GetMagVar(Deg(48.85), Deg(2.35), 0, kEpoch, model);
        double g10 = MagG[1][0];
        for (const auto& date : earlier) {
            EXPECT_EQ(GetMagVar(Deg(48.85), Deg(2.35), 0, date, model), atEpoch) << model;
            EXPECT_EQ(MagG[1][0], g10);
        }
    }
    EXPECT_EQ(MagG[1][0], -29556.8);
}

TEST(MagVar, SecondOfJanuaryAdvancesOneDay) {
    struct Expect { int model; double g10, gdot10, h11, hdot11; };
    const Expect cases[] = {{kIGRF, -29556.8, 8.8, 5080.0, -21.3},
                            {kWMM, -29556.8, 8.0, 5079.8, -20.9}};
    for (const auto& e : cases) {
        const double atEpoch = GetMagVar(Deg(48.85), Deg(2.35), 0, kEpoch, e.model);
        const double nextDay = GetMagVar(Deg(48.85), Deg(2.35), 0, {2005, 1, 2}, e.model);
        const double t = 1 / 365.25;
        EXPECT_DOUBLE_EQ(MagG[1][0], e.g10 + t * e.gdot10);
        EXPECT_DOUBLE_EQ(MagH[1][1], e.h11 + t * e.hdot11);
        EXPECT_NE(nextDay, atEpoch);
        EXPECT_LT(std::fabs(nextDay - atEpoch), 0.001);
    }
    // Degree 9 and above have no secular variation.
    GetMagVar(Deg(10), Deg(10), 0, {2009, 12, 31}, kIGRF);
    EXPECT_EQ(MagG[9][0], 5.6);
    EXPECT_EQ(MagH[9][1], -20.1);
}

TEST(MagVar, SecularStepHasNoUpperLimit) {
    const double later = GetMagVar(Deg(48.85), Deg(2.35), 0, {2020, 1, 1}, kIGRF);
    const int days = DaysFrom2005({2020, 1, 1});
    EXPECT_DOUBLE_EQ(MagG[1][0], -29556.8 + days / 365.25 * 8.8);
    EXPECT_TRUE(std::isfinite(later));
}

// --- Tables -------------------------------------------------------------

TEST(MagLoaders, WriteEveryListedEntryAndNothingElse) {
    struct Case { void (*load)(); int mainDegree; };
    for (const Case& c : {Case{LoadIGRF10, 13}, Case{LoadWMM2005, 12}}) {
        const double sentinel = std::numeric_limits<double>::quiet_NaN();
        FillTables(sentinel);
        c.load();
        for (int n = 0; n < 14; ++n)
            for (int m = 0; m < 14; ++m) {
                const bool listed = n >= 1 && n <= c.mainDegree && m <= n;
                EXPECT_EQ(!std::isnan(MagG[n][m]), listed) << n << " " << m;
                EXPECT_EQ(!std::isnan(MagH[n][m]), listed) << n << " " << m;
                if (listed && m == 0) {
                    EXPECT_EQ(MagH[n][0], 0);
                }
            }
        for (int n = 0; n < 9; ++n)
            for (int m = 0; m < 9; ++m) {
                const bool listed = n >= 1 && m <= n;
                EXPECT_EQ(!std::isnan(MagGdot[n][m]), listed) << n << " " << m;
                EXPECT_EQ(!std::isnan(MagHdot[n][m]), listed) << n << " " << m;
            }
    }
    FillTables(0);  // the synthesis relies on the never-written entries being 0
}

TEST(MagLoaders, HoldThePublishedCoefficients) {
    struct Entry { int n, m; double g, h; };
    LoadIGRF10();
    for (const Entry& e : {Entry{1, 0, -29556.8, 0}, Entry{1, 1, -1671.8, 5080.0},
                           Entry{8, 8, -5.0, -0.1}, Entry{9, 4, 5.0, -6.7},
                           Entry{13, 13, -0.3, -1.0}}) {
        EXPECT_EQ(MagG[e.n][e.m], e.g) << e.n << " " << e.m;
        EXPECT_EQ(MagH[e.n][e.m], e.h) << e.n << " " << e.m;
    }
    EXPECT_EQ(MagGdot[1][1], 10.8);
    EXPECT_EQ(MagHdot[8][8], 0.4);
    LoadWMM2005();
    for (const Entry& e : {Entry{1, 0, -29556.8, 0}, Entry{1, 1, -1671.7, 5079.8},
                           Entry{12, 12, -0.1, 0.8}}) {
        EXPECT_EQ(MagG[e.n][e.m], e.g) << e.n << " " << e.m;
        EXPECT_EQ(MagH[e.n][e.m], e.h) << e.n << " " << e.m;
    }
    EXPECT_EQ(MagGdot[1][1], 10.6);
    EXPECT_EQ(MagHdot[2][1], -23.2);
}

TEST(MagVar, DegreeThirteenLeftoversHaveNoEffectOnWMM) {
    const CalendarDate date{2008, 3, 1};
    FillTables(0);
    const double alone = GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kWMM);
    GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kIGRF);
    ASSERT_NE(MagG[13][0], 0);  // left by the IGRF-10 call
    EXPECT_EQ(GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kWMM), alone);
    for (double& v : MagG[13]) v = 1e6;
    for (double& v : MagH[13]) v = -1e6;
    EXPECT_EQ(GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kWMM), alone);
}

// --- Near the pole ------------------------------------------------------

TEST(MagVar, JustShortOfThePoleIsFinite) {
    const double lat = 89 + 59.0 / 60 + 59.99 / 3600;
    for (int model : {kIGRF, kWMM})
        for (double lon : {-120.0, 0.0, 45.0, 179.0}) {
            const double mv = GetMagVar(Deg(lat), Deg(lon), 0, kEpoch, model);
            ASSERT_TRUE(std::isfinite(mv));
            EXPECT_GT(mv, -180);
            EXPECT_LE(mv, 180);
            const ModelAtDate ref = ReferenceModel(model, kEpoch);
            EXPECT_NEAR(mv, ReferenceDeclination(lat, lon, 0, ref.maxN, ref.g, ref.h), 1e-4);
        }
}

// --- Geocentric conversion ----------------------------------------------

TEST(MagGeocentric, EquatorAndPole) {
    double r, sinPhi, cosPhi, theta;
    GeodeticToGeocentric(0, 0, r, sinPhi, cosPhi, theta);
    EXPECT_DOUBLE_EQ(r, 6378.137);
    EXPECT_EQ(sinPhi, 0);
    EXPECT_EQ(cosPhi, 1);
    EXPECT_EQ(theta, PI_VALUE / 2);

    GeodeticToGeocentric(0, 10, r, sinPhi, cosPhi, theta);
    EXPECT_DOUBLE_EQ(r, 6388.137);
    EXPECT_EQ(sinPhi, 0);

    GeodeticToGeocentric(PI_VALUE / 2, 0, r, sinPhi, cosPhi, theta);
    EXPECT_NEAR(r, 6356.7523142, 1e-6);
    EXPECT_NEAR(sinPhi, 1, 1e-15);
    EXPECT_NEAR(cosPhi, 0, 1e-14);
    EXPECT_NEAR(theta, 0, 1e-14);

    GeodeticToGeocentric(-PI_VALUE / 2, 5, r, sinPhi, cosPhi, theta);
    EXPECT_NEAR(r, 6361.7523142, 1e-6);
    EXPECT_NEAR(theta, PI_VALUE, 1e-14);
}

TEST(MagGeocentric, AgreesWithGeographicLib) {
    // The tables' b = 6356.7523142 km is 4.5e-8 km short of GeographicLib's WGS 84 b,
    // which shows in the 12th digit.
    const GeographicLib::Geocentric earth(6378.137, 1 / 298.257223563);
    for (double lat : {-75.0, -45.0, -10.0, 0.5, 30.0, 48.85, 66.5, 89.0})
        for (double alt : {-0.4, 0.0, 3.0, 35.0}) {
            double x, y, z;
            earth.Forward(lat, 0, alt, x, y, z);
            const double rRef = std::hypot(x, z);
            double r, sinPhi, cosPhi, theta;
            GeodeticToGeocentric(Deg(lat), alt, r, sinPhi, cosPhi, theta);
            EXPECT_NEAR(r, rRef, 1e-7) << lat << " " << alt;
            EXPECT_NEAR(sinPhi, z / rRef, 1e-11) << lat << " " << alt;
            EXPECT_NEAR(cosPhi, x / rRef, 1e-11) << lat << " " << alt;
            EXPECT_NEAR(theta, std::atan2(x, z), 1e-11) << lat << " " << alt;
        }
}

// --- Day count ----------------------------------------------------------

TEST(MagDays, KnownDates) {
    struct Case { CalendarDate date; int days; };
    const Case cases[] = {
        {{2005, 1, 1}, 0},     {{2005, 1, 2}, 1},       {{2004, 12, 31}, -1},
        {{2005, 3, 1}, 59},    {{2005, 12, 31}, 364},   {{2006, 1, 1}, 365},
        {{2008, 2, 28}, 1153}, {{2008, 2, 29}, 1154},   {{2008, 3, 1}, 1155},
        {{2009, 1, 1}, 1461},  {{2004, 2, 29}, -307},   {{2000, 3, 1}, -1767},
        {{1900, 3, 1}, -38292}, {{2100, 3, 1}, 34757},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysFrom2005(c.date), c.days)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(MagDays, AgreesWithTheStandardCalendarDayByDay) {
    using namespace std::chrono;
    const sys_days epoch{year{2005} / January / 1};
    for (sys_days d{year{1600} / January / 1}; d < sys_days{year{2401} / January / 1};
         d += days{1}) {
        const year_month_day ymd{d};
        const CalendarDate date{int(ymd.year()), int(unsigned(ymd.month())),
                                int(unsigned(ymd.day()))};
        const int expected = int((d - epoch).count());
        if (DaysFrom2005(date) != expected) {
            ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day;
            break;
        }
    }
}
