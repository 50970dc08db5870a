#include "core/geomag.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "core/angles.h"

using namespace tirvolo;

namespace {

constexpr int kIGRF = 0;
constexpr int kWMM = 1;
constexpr int kWMM2025 = 2;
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

// The model's coefficients advanced to a date, built from the model's epoch
// coefficients with an independent day count.
struct ModelAtDate {
    double g[14][14] = {};
    double h[14][14] = {};
    int maxN = 0;
};

ModelAtDate ReferenceModel(int model, const CalendarDate& date) {
    using namespace std::chrono;
    const MagModel& mag = MagModelAt(model);
    ModelAtDate out;
    out.maxN = model == kIGRF ? 13 : 12;
    const sys_days day{year{date.year} / date.month / date.day};
    double t = 0;
    if (model == kWMM2025) {
        // Decimal year: the year plus the fraction of its days gone by.
        const sys_days start{year{date.year} / January / 1};
        const sys_days next{year{date.year + 1} / January / 1};
        t = date.year - 2025 + double((day - start).count()) / double((next - start).count());
    } else {
        t = (day - sys_days{year{2005} / January / 1}).count() / 365.25;
    }
    const int secular = model == kWMM2025 ? 12 : 8;
    for (int n = 1; n <= out.maxN; ++n)
        for (int m = 0; m <= n; ++m) {
            out.g[n][m] = mag.G(n, m);
            out.h[n][m] = mag.H(n, m);
            if (t > 0 && n <= secular) {
                out.g[n][m] += t * mag.Gdot(n, m);
                out.h[n][m] += t * mag.Hdot(n, m);
            }
        }
    return out;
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
    const std::vector<CalendarDate> oldDates = {kEpoch, {2007, 6, 15}, {2009, 12, 31}};
    const std::vector<CalendarDate> newDates = {
        {2025, 1, 1}, {2026, 12, 18}, {2028, 2, 29}, {2029, 12, 31}};
    for (int model : {kIGRF, kWMM, kWMM2025}) {
        const auto& dates = model == kWMM2025 ? newDates : oldDates;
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
    struct Case { int model; CalendarDate epoch; std::vector<CalendarDate> earlier; };
    const Case cases[] = {
        {kIGRF, kEpoch, {{2004, 12, 31}, {2000, 2, 29}, {1990, 7, 1}}},
        {kWMM, kEpoch, {{2004, 12, 31}, {2000, 2, 29}, {1990, 7, 1}}},
        {kWMM2025, {2025, 1, 1}, {{2024, 12, 31}, {2005, 1, 1}}},
    };
    for (const Case& c : cases) {
        const double atEpoch = GetMagVar(Deg(48.85), Deg(2.35), 0, c.epoch, c.model);
        EXPECT_EQ(MagModelAt(c.model).YearsFromEpoch(c.epoch), 0);
        for (const auto& date : c.earlier) {
            EXPECT_EQ(MagModelAt(c.model).YearsFromEpoch(date), 0);
            EXPECT_EQ(GetMagVar(Deg(48.85), Deg(2.35), 0, date, c.model), atEpoch) << c.model;
        }
    }
}

TEST(MagVar, SecondOfJanuaryAdvancesOneDay) {
    for (int model : {kIGRF, kWMM}) {
        const double atEpoch = GetMagVar(Deg(48.85), Deg(2.35), 0, kEpoch, model);
        const double nextDay = GetMagVar(Deg(48.85), Deg(2.35), 0, {2005, 1, 2}, model);
        EXPECT_EQ(MagModelAt(model).YearsFromEpoch({2005, 1, 2}), 1 / 365.25);
        EXPECT_EQ(nextDay, MagModelAt(model).Declination(Deg(48.85), Deg(2.35), 0, 1 / 365.25));
        EXPECT_NE(nextDay, atEpoch);
        EXPECT_LT(std::fabs(nextDay - atEpoch), 0.001);
    }
}

TEST(MagVar, OldModelsHaveNoSecularChangeAboveDegreeEight) {
    for (int model : {kIGRF, kWMM}) {
        const MagModel& mag = MagModelAt(model);
        EXPECT_EQ(mag.SecularDegree(), 8);
        for (int n = 9; n <= 13; ++n)
            for (int m = 0; m <= n; ++m) {
                EXPECT_EQ(mag.Gdot(n, m), 0) << n << " " << m;
                EXPECT_EQ(mag.Hdot(n, m), 0) << n << " " << m;
            }
    }
    // IGRF-10's degree 9 keeps its epoch value on any date.
    EXPECT_EQ(MagModelAt(kIGRF).G(9, 0), 5.6);
    EXPECT_EQ(MagModelAt(kIGRF).H(9, 1), -20.1);
    // WMM2025 moves every degree (its file gives secular change up to 12).
    EXPECT_EQ(MagModelAt(kWMM2025).SecularDegree(), 12);
    EXPECT_EQ(MagModelAt(kWMM2025).Hdot(12, 12), -0.1);
}

TEST(MagVar, SecularStepHasNoUpperLimit) {
    const double later = GetMagVar(Deg(48.85), Deg(2.35), 0, {2020, 1, 1}, kIGRF);
    const int days = DaysFrom2005({2020, 1, 1});
    EXPECT_EQ(MagModelAt(kIGRF).YearsFromEpoch({2020, 1, 1}), days / 365.25);
    EXPECT_EQ(later, MagModelAt(kIGRF).Declination(Deg(48.85), Deg(2.35), 0, days / 365.25));
    EXPECT_TRUE(std::isfinite(later));
}

TEST(MagVar, WMM2025CountsDecimalYears) {
    const MagModel& wmm = MagModelAt(kWMM2025);
    struct Case { CalendarDate date; double years; };
    const Case cases[] = {
        {{2025, 1, 1}, 0},          {{2025, 1, 2}, 1.0 / 365},    {{2025, 7, 2}, 182.0 / 365},
        {{2026, 1, 1}, 1},          {{2026, 12, 18}, 1 + 351.0 / 365},
        {{2028, 1, 1}, 3},          {{2028, 3, 1}, 3 + 60.0 / 366}, {{2029, 12, 31}, 4 + 364.0 / 365},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(wmm.YearsFromEpoch(c.date), c.years)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// --- Models -------------------------------------------------------------

TEST(MagModels, ThreeModelsInTheirSettingsOrder) {
    ASSERT_EQ(MagModelCount(), 3);
    struct Case { const char* name; const char* word; int epoch, mainDegree, first, last; };
    const Case cases[] = {{"IGRF-10", "igrf10", 2005, 13, 2005, 2009},
                          {"WMM2005", "wmm2005", 2005, 12, 2005, 2009},
                          {"WMM2025", "wmm2025", 2025, 12, 2025, 2029}};
    for (int i = 0; i < 3; ++i) {
        const MagModel& m = MagModelAt(i);
        EXPECT_EQ(m.Name(), cases[i].name);
        EXPECT_EQ(m.Word(), cases[i].word);
        EXPECT_EQ(m.EpochYear(), cases[i].epoch);
        EXPECT_EQ(m.MainDegree(), cases[i].mainDegree);
        EXPECT_EQ(m.FirstYear(), cases[i].first);
        EXPECT_EQ(m.LastYear(), cases[i].last);
        EXPECT_EQ(&MagModelOf(i), &m);
    }
    // The flag of GetMagVar: any value that is not a model's place is WMM2005.
    for (int flag : {-1, 3, 7, 32767}) EXPECT_EQ(&MagModelOf(flag), &MagModelAt(kWMM));
}

TEST(MagModels, OfferTheDatesOfTheirValidity) {
    const MagModel& igrf = MagModelAt(kIGRF);
    const MagModel& wmm = MagModelAt(kWMM2025);
    EXPECT_TRUE(igrf.Offers({2005, 1, 1}));
    EXPECT_TRUE(igrf.Offers({2009, 12, 31}));
    EXPECT_FALSE(igrf.Offers({2004, 12, 31}));
    EXPECT_FALSE(igrf.Offers({2010, 1, 1}));
    EXPECT_FALSE(igrf.Offers({2026, 12, 19}));
    EXPECT_TRUE(wmm.Offers({2025, 1, 1}));
    EXPECT_TRUE(wmm.Offers({2029, 12, 31}));
    EXPECT_FALSE(wmm.Offers({2030, 1, 1}));
    EXPECT_FALSE(wmm.Offers({2009, 12, 31}));
    EXPECT_EQ(wmm.YearsText(), "2025-2029");
    // A date choice starts today where the model is offered for today.
    const CalendarDate today{2026, 12, 19};
    const CalendarDate w = wmm.InitialDate(today), i = igrf.InitialDate(today);
    EXPECT_EQ(w.year * 10000 + w.month * 100 + w.day, 20261219);
    EXPECT_EQ(i.year * 10000 + i.month * 100 + i.day, 20050101);
}

// --- WMM2025 against published and independent values ---------------------

// NOAA's test values for WMM2025 (WMM2025_TestValues.txt of the 2025
// release): decimal year, height above the ellipsoid (km), latitude,
// longitude, declination (degrees, as published with two decimals).
struct WmmTestValue { double year, altKm, lat, lon, declination; };
const WmmTestValue kWmm2025TestValues[] = {
#include "wmm2025_test_values.inc"
};

TEST(WMM2025, MatchesThePublishedTestValues) {
    const MagModel& wmm = MagModelAt(kWMM2025);
    ASSERT_EQ(std::size(kWmm2025TestValues), 100u);
    for (const WmmTestValue& v : kWmm2025TestValues) {
        const double d = wmm.Declination(Deg(v.lat), Deg(v.lon), v.altKm, v.year - 2025);
        // Published to two decimals: half a unit of the last digit, and a hair.
        EXPECT_NEAR(d, v.declination, 0.0051)
            << v.year << " " << v.altKm << " km " << v.lat << " " << v.lon;
    }
}

// Points generated by tests/tools/wmm_reference.py, which evaluates the
// coefficient file on its own.
struct WmmReferencePoint { int year, month, day; double lat, lon, altKm, declination; };
const WmmReferencePoint kWmm2025Reference[] = {
#include "wmm2025_reference.inc"
};

TEST(WMM2025, AgreesWithAnIndependentEvaluationAtGeneratedPoints) {
    ASSERT_GE(std::size(kWmm2025Reference), 300u);
    for (const WmmReferencePoint& p : kWmm2025Reference) {
        const double d =
            GetMagVar(Deg(p.lat), Deg(p.lon), p.altKm, {p.year, p.month, p.day}, kWMM2025);
        EXPECT_NEAR(d, p.declination, 1e-6) << p.year << "-" << p.month << "-" << p.day << " "
                                            << p.lat << " " << p.lon << " " << p.altKm;
    }
}

TEST(WMM2025, ParisOnTheEighteenthOfDecember2026) {
    // About 2.1 degrees east; IGRF-10 and WMM2005 gave 1.2 west for 2005.
    const double d = GetMagVar(Deg(48 + 51.0 / 60), Deg(2 + 21.0 / 60), 0, {2026, 12, 18}, kWMM2025);
    EXPECT_NEAR(d, 2.11, 0.01);
}

// --- Tables -------------------------------------------------------------

TEST(MagModels, HoldEveryListedCoefficientAndNothingElse) {
    struct Case { int model, mainDegree, secularDegree; };
    for (const Case& c : {Case{kIGRF, 13, 8}, Case{kWMM, 12, 8}, Case{kWMM2025, 12, 12}}) {
        const MagModel& mag = MagModelAt(c.model);
        int mainNonZero = 0;
        for (int n = 0; n <= 13; ++n)
            for (int m = 0; m <= 13; ++m) {
                const bool listed = n >= 1 && n <= c.mainDegree && m <= n;
                if (!listed) {
                    EXPECT_EQ(mag.G(n, m), 0) << n << " " << m;
                    EXPECT_EQ(mag.H(n, m), 0) << n << " " << m;
                }
                if (listed && (mag.G(n, m) != 0 || mag.H(n, m) != 0)) ++mainNonZero;
                if (m == 0) {
                    EXPECT_EQ(mag.H(n, 0), 0);
                    EXPECT_EQ(mag.Hdot(n, 0), 0);
                }
                if (n > c.secularDegree || m > n) {
                    EXPECT_EQ(mag.Gdot(n, m), 0) << n << " " << m;
                    EXPECT_EQ(mag.Hdot(n, m), 0) << n << " " << m;
                }
            }
        EXPECT_GT(mainNonZero, (c.mainDegree + 1) * (c.mainDegree + 2) / 2 - 10) << c.model;
    }
}

TEST(MagModels, HoldThePublishedCoefficients) {
    struct Entry { int n, m; double g, h; };
    const MagModel& igrf = MagModelAt(kIGRF);
    for (const Entry& e : {Entry{1, 0, -29556.8, 0}, Entry{1, 1, -1671.8, 5080.0},
                           Entry{8, 8, -5.0, -0.1}, Entry{9, 4, 5.0, -6.7},
                           Entry{13, 13, -0.3, -1.0}}) {
        EXPECT_EQ(igrf.G(e.n, e.m), e.g) << e.n << " " << e.m;
        EXPECT_EQ(igrf.H(e.n, e.m), e.h) << e.n << " " << e.m;
    }
    EXPECT_EQ(igrf.Gdot(1, 1), 10.8);
    EXPECT_EQ(igrf.Hdot(8, 8), 0.4);
    const MagModel& wmm = MagModelAt(kWMM);
    for (const Entry& e : {Entry{1, 0, -29556.8, 0}, Entry{1, 1, -1671.7, 5079.8},
                           Entry{12, 12, -0.1, 0.8}}) {
        EXPECT_EQ(wmm.G(e.n, e.m), e.g) << e.n << " " << e.m;
        EXPECT_EQ(wmm.H(e.n, e.m), e.h) << e.n << " " << e.m;
    }
    EXPECT_EQ(wmm.Gdot(1, 1), 10.6);
    EXPECT_EQ(wmm.Hdot(2, 1), -23.2);
    const MagModel& wmm25 = MagModelAt(kWMM2025);
    for (const Entry& e : {Entry{1, 0, -29351.8, 0}, Entry{1, 1, -1410.8, 4545.4},
                           Entry{2, 2, 1649.3, -815.1}, Entry{12, 12, -0.7, 0.2}}) {
        EXPECT_EQ(wmm25.G(e.n, e.m), e.g) << e.n << " " << e.m;
        EXPECT_EQ(wmm25.H(e.n, e.m), e.h) << e.n << " " << e.m;
    }
    EXPECT_EQ(wmm25.Gdot(1, 0), 12.0);
    EXPECT_EQ(wmm25.Hdot(1, 1), -21.5);
    EXPECT_EQ(wmm25.Gdot(3, 3), -15.6);
}

TEST(MagVar, CallsOfOneModelDoNotDisturbAnother) {
    const CalendarDate date{2008, 3, 1};
    const double alone = GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kWMM);
    GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kIGRF);
    GetMagVar(Deg(-33.9), Deg(18.4), 2, {2027, 5, 5}, kWMM2025);
    EXPECT_EQ(GetMagVar(Deg(-33.9), Deg(18.4), 2, date, kWMM), alone);
    // Degree 13 of IGRF-10 never reaches WMM2005's synthesis.
    EXPECT_NE(MagModelAt(kIGRF).G(13, 0), 0);
    EXPECT_EQ(MagModelAt(kWMM).G(13, 0), 0);
}

// --- Near the pole ------------------------------------------------------

TEST(MagVar, JustShortOfThePoleIsFinite) {
    const double lat = 89 + 59.0 / 60 + 59.99 / 3600;
    for (int model : {kIGRF, kWMM, kWMM2025})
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

TEST(MagModels, DefaultYears) {
    EXPECT_EQ(NewestMagModel(), kWMM2025);
    // The newest model: the current year, brought into 2025..2029.
    EXPECT_EQ(DefaultMagYear(kWMM2025, 2026), 2026);
    EXPECT_EQ(DefaultMagYear(kWMM2025, 2024), 2025);
    EXPECT_EQ(DefaultMagYear(kWMM2025, 2031), 2029);
    // The others keep their first year, as before.
    EXPECT_EQ(DefaultMagYear(kIGRF, 2026), 2005);
    EXPECT_EQ(DefaultMagYear(kWMM, 2007), 2005);
    for (int y : {2005, 2009, 2025, 2029}) EXPECT_TRUE(AnyMagModelOffersYear(y)) << y;
    for (int y : {2004, 2010, 2024, 2030, 0, -1}) EXPECT_FALSE(AnyMagModelOffersYear(y)) << y;
}
