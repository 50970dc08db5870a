// The navigation calculations as their windows show them: the worked examples,
// the edge cases, and the displayed texts checked against GeographicLib on
// generated routes.
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "calculators/intersection_calc.h"
#include "calculators/magvar_calc.h"
#include "calculators/point_calc.h"
#include "calculators/tracks_calc.h"
#include "core/angles.h"
#include "core/geodesy.h"
#include "core/geomag.h"

using namespace tirvolo;

namespace {

CoordinateTexts C(bool negative, const std::string& d, const std::string& m = "",
                  const std::string& s = "") {
    return CoordinateTexts{negative, d, m, s};
}

// Box texts for signed degrees, as a user would type them (seconds to 0.01).
CoordinateTexts Typed(double value, bool withSeconds = true) {
    const bool negative = value < 0;
    long long hundredths = std::llround(std::fabs(value) * 360000.0);
    CoordinateTexts t;
    t.negative = negative;
    t.degrees = std::to_string(hundredths / 360000);
    t.minutes = std::to_string(hundredths % 360000 / 6000);
    if (withSeconds) {
        const long long s = hundredths % 6000;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%lld.%02lld", s / 100, s % 100);
        t.seconds = buf;
    }
    return t;
}

double Degrees(const CoordinateTexts& t) {
    double v = 0;
    EXPECT_TRUE(DegreesFromTexts(t, ".", v));
    return v;
}

// "N48 51 29.88" / "W002 17 39.98" back to signed degrees.
double ParseLatLong(const std::string& text) {
    char h = 0;
    int d = 0, m = 0;
    double s = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%c%d %d %lf", &h, &d, &m, &s), 4) << text;
    const double v = d + m / 60.0 + s / 3600.0;
    return h == 'S' || h == 'W' ? -v : v;
}

double AngleDiff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// The program's sphere: one degree of arc is 60 NM.
const double kSphereRadius = 180.0 * 60 * 1852 / M_PI;

TracksInput Route(CoordinateTexts lat1, CoordinateTexts lon1, CoordinateTexts lat2,
                  CoordinateTexts lon2) {
    TracksInput in;
    in.lat1 = lat1;
    in.lon1 = lon1;
    in.lat2 = lat2;
    in.lon2 = lon2;
    return in;
}

// ---- Tracks and distance ------------------------------------------------

struct TracksCase {
    const char* name;
    TracksInput in;
    std::array<std::string, 9> expected;
};

class TracksExamples : public ::testing::TestWithParam<TracksCase> {};

TEST_P(TracksExamples, WindowTexts) {
    const TracksOutput out = CalculateTracks(GetParam().in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, TracksExamples,
    ::testing::Values(
        TracksCase{"north one degree",
                   Route(C(false, "45", "0", "0"), C(false, "0", "0", "0"), C(false, "46", "0", "0"),
                         C(false, "0", "0", "0")),
                   {"360.0", "360.0", "60.00", "360.0", "360.0", "60.00", "000.0", "000.0", "60.01"}},
        TracksCase{"south one degree",
                   Route(C(false, "46"), C(false, "0"), C(false, "45"), C(false, "0")),
                   {"180.0", "180.0", "60.00", "180.0", "180.0", "60.00", "180.0", "180.0", "60.01"}},
        TracksCase{"antipodes",
                   Route(C(false, "10"), C(false, "90"), C(true, "10"), C(true, "90")),
                   {"ND", "ND", "10800", "263.6", "263.6", "10812", "ND", "ND", "10801"}},
        TracksCase{"same point, zero distance",
                   Route(C(false, "45", "30"), C(true, "2"), C(false, "45", "30"), C(true, "2")),
                   {"ND", "ND", "0", "ND", "ND", "0", "ND", "ND", "0"}},
        TracksCase{"equator one degree east",
                   Route(C(false, "0"), C(false, "0"), C(false, "0"), C(false, "1")),
                   {"090.0", "090.0", "60.00", "090.0", "090.0", "60.00", "090.0", "090.0", "60.11"}},
        // 10' of latitude: 9.99999999999986 NM on the sphere, shown as 10 is.
        TracksCase{"ten NM north",
                   Route(C(false, "45", "0", "0"), C(false, "5", "0", "0"), C(false, "45", "10", "0"),
                         C(false, "5", "0", "0")),
                   {"360.0", "360.0", "10.00", "360.0", "360.0", "10.00", "000.0", "000.0", "10.00"}},
        // Vincenty's iteration does not converge: GeographicLib's geodesic,
        // 10788.80 NM, initial 57.29, final 122.71.
        TracksCase{"nearly antipodal",
                   Route(C(false, "10"), C(false, "0"), C(true, "10"), C(false, "179", "30")),
                   {"090.0", "090.0", "10770", "096.4", "096.4", "10782", "057.3", "122.7", "10789"}},
        TracksCase{"vertex between the points",
                   Route(C(false, "40"), C(false, "0"), C(false, "40"), C(false, "100")),
                   {"052.5", "127.5", "4312", "090.0", "090.0", "4596", "052.5", "127.5", "4325"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Tracks, ZeroDistanceInEveryUnit) {
    for (int unit = 0; unit < 4; ++unit) {
        TracksInput in = Route(C(false, "1"), C(false, "2"), C(false, "1"), C(false, "2"));
        in.unit = unit;
        const TracksOutput out = CalculateTracks(in);
        ASSERT_TRUE(out.calculated);
        EXPECT_EQ(out.dataR[2], "0");
        EXPECT_EQ(out.dataR[5], "0");
        EXPECT_EQ(out.dataR[8], "0");
        EXPECT_TRUE(out.unitAvailable[unit]);
    }
}

TEST(Tracks, UnitsAndTheirLimits) {
    EXPECT_DOUBLE_EQ(TracksDistanceInUnit(10, 1), 18.52);
    EXPECT_DOUBLE_EQ(TracksDistanceInUnit(10, 2), 18520);
    EXPECT_NEAR(TracksDistanceInUnit(10, 3), 60761.15, 0.01);
    // 40 NM: 74080 m is offered, 243045 ft is not.
    TracksDistances forty{40, 40, 40};
    EXPECT_TRUE(TracksUnitAvailable(forty, 2));
    EXPECT_FALSE(TracksUnitAvailable(forty, 3));
    EXPECT_EQ(TracksDistanceTexts(forty, 2, ".")[0], "74080");
    TracksDistances ten{10, 10, 10};
    EXPECT_TRUE(TracksUnitAvailable(ten, 3));
    EXPECT_EQ(TracksDistanceTexts(ten, 3, ".")[0], "60761");
    EXPECT_EQ(TracksDistanceTexts(ten, 1, ",")[0], "18,52");
    // The limits: 99999.5 m and 99999.5 ft, for every defined distance.
    const double mLimit = 99999.5 / 1852, ftLimit = 99999.5 * 0.3048 / 1852;
    EXPECT_TRUE(TracksUnitAvailable({mLimit * 0.999999, 1, 1}, 2));
    EXPECT_FALSE(TracksUnitAvailable({mLimit, 1, 1}, 2));
    EXPECT_FALSE(TracksUnitAvailable({1, 1, mLimit * 1.000001}, 2));
    EXPECT_TRUE(TracksUnitAvailable({1, 1, UNDEFINED_VALUE}, 2));
    EXPECT_TRUE(TracksUnitAvailable({ftLimit * 0.999999, 1, 1}, 3));
    EXPECT_FALSE(TracksUnitAvailable({1, ftLimit * 1.000001, 1}, 3));
    EXPECT_TRUE(TracksUnitAvailable({1e6, 1e6, 1e6}, 0));
    EXPECT_TRUE(TracksUnitAvailable({1e6, 1e6, 1e6}, 1));
}

TEST(Tracks, MagneticTracksSubtractTheVariationAtEachEnd) {
    TracksInput in = Route(C(false, "48", "51"), C(false, "2", "21"), C(false, "40"), C(true, "74"));
    const TracksOutput trueTracks = CalculateTracks(in);
    in.magnetic = true;
    const TracksOutput magnetic = CalculateTracks(in);
    const double mv1 = AutomaticMagVar(Degrees(in.lat1), Degrees(in.lon1), {2005, 1, 1}, 0);
    const double mv2 = AutomaticMagVar(Degrees(in.lat2), Degrees(in.lon2), {2005, 1, 1}, 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_NEAR(std::stod(magnetic.dataR[3 * row]), std::fmod(std::stod(trueTracks.dataR[3 * row]) - mv1 + 360, 360), 0.11);
        EXPECT_NEAR(std::stod(magnetic.dataR[3 * row + 1]), std::fmod(std::stod(trueTracks.dataR[3 * row + 1]) - mv2 + 360, 360), 0.11);
        EXPECT_EQ(magnetic.dataR[3 * row + 2], trueTracks.dataR[3 * row + 2]);
    }
    EXPECT_GT(mv2 - mv1, -20);  // west of Paris at New York latitudes: clearly different
    EXPECT_NE(magnetic.dataR[1], trueTracks.dataR[1]);
}

TEST(Tracks, MagneticNearThePoleUsesTheClampedLatitude) {
    TracksInput in = Route(C(false, "89", "59", "30"), C(false, "10"), C(false, "80"), C(false, "10"));
    in.magnetic = true;
    in.mvModel = 1;
    const TracksOutput out = CalculateTracks(in);
    ASSERT_TRUE(out.calculated);
    const double mv1 = GetMagVar(1.57050543858, 10 * DEG_TO_RAD, 0, {2005, 1, 1}, 1);
    EXPECT_NEAR(std::stod(out.dataR[0]), Norm360(180 - mv1), 0.051);
}

TEST(Tracks, RefusesTextsTheBoxesRefuse) {
    EXPECT_FALSE(CalculateTracks(Route(C(false, "90"), C(false, "0"), C(false, "1"), C(false, "0"))).calculated);
    EXPECT_FALSE(CalculateTracks(Route(C(false, "1", "60"), C(false, "0"), C(false, "1"), C(false, "0"))).calculated);
    EXPECT_FALSE(CalculateTracks(Route(C(false, ""), C(false, "0"), C(false, "1"), C(false, "0"))).calculated);
}

// ---- GeographicLib cross-checks -----------------------------------------

TEST(TracksReference, DisplayedTextsAgreeWithGeographicLib) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    const GeographicLib::Geodesic sphere(kSphereRadius, 0);
    const GeographicLib::Rhumb rhumb(kSphereRadius, 0);
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<double> lat(-89.5, 89.5), lon(-179.9, 179.9), near(-3, 3);
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const double lat1 = lat(rng), lon1 = lon(rng);
        double lat2 = lat(rng), lon2 = lon(rng);
        if (i % 4 == 0) {  // short routes too, where the metre and foot units apply
            lat2 = std::clamp(lat1 + near(rng) / 10, -89.9, 89.9);
            lon2 = std::clamp(lon1 + near(rng) / 10, -179.9, 179.9);
        }
        TracksInput in = Route(Typed(lat1), Typed(lon1), Typed(lat2), Typed(lon2));
        const double p1 = Degrees(in.lat1), l1 = Degrees(in.lon1), p2 = Degrees(in.lat2), l2 = Degrees(in.lon2);
        in.unit = i % 2;
        const TracksOutput out = CalculateTracks(in);
        ASSERT_TRUE(out.calculated);
        const double unit = in.unit == 1 ? 1000 : 1852;
        double s12, azi1, azi2;
        sphere.Inverse(p1, l1, p2, l2, s12, azi1, azi2);
        const double gcDist = std::stod(out.dataR[2]);
        EXPECT_NEAR(gcDist, s12 / unit, s12 / unit * 6e-4 + 1e-3) << i;
        if (s12 / 1852 < 10790) {
            EXPECT_LT(AngleDiff(std::stod(out.dataR[0]), azi1), 0.051) << i;
            EXPECT_LT(AngleDiff(std::stod(out.dataR[1]), azi2), 0.051) << i;
        }
        double r12, razi;
        rhumb.Inverse(p1, l1, p2, l2, r12, razi);
        EXPECT_NEAR(std::stod(out.dataR[5]), r12 / unit, r12 / unit * 6e-4 + 1e-3) << i;
        EXPECT_LT(AngleDiff(std::stod(out.dataR[3]), razi), 0.051) << i;
        EXPECT_EQ(out.dataR[3], out.dataR[4]);
        wgs84.Inverse(p1, l1, p2, l2, s12, azi1, azi2);
        if (out.dataR[8] == "ND") {
            EXPECT_GT(s12, 19000e3) << i;  // only nearly antipodal routes fail to converge
            continue;
        }
        EXPECT_NEAR(std::stod(out.dataR[8]), s12 / unit, s12 / unit * 6e-4 + 1e-3) << i;
        EXPECT_LT(AngleDiff(std::stod(out.dataR[6]), azi1), 0.051) << i;
        EXPECT_LT(AngleDiff(std::stod(out.dataR[7]), azi2), 0.051) << i;
        ++checked;
        for (int u = 2; u < 4; ++u) {
            const double perNM = u == 2 ? 1852 : 1852 / 0.3048;
            const double longest = std::max({gcDist * (in.unit ? 1 / 1.852 : 1), r12 / 1852, s12 / 1852}) * perNM;
            if (longest < 99999.5 * 0.999) {
                EXPECT_TRUE(out.unitAvailable[u]) << i;
            } else if (longest > 99999.5 * 1.001) {
                EXPECT_FALSE(out.unitAvailable[u]) << i;
            }
        }
    }
    EXPECT_GT(checked, 390);
}

TEST(PointReference, DisplayedDestinationsAgreeWithGeographicLib) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    const GeographicLib::Geodesic sphere(kSphereRadius, 0);
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-179.9, 179.9), trk(0, 360), dist(0, 5400);
    const double toNM[4] = {1, 1 / 1.852, 1 / 1852.0, 0.3048 / 1852};
    for (int i = 0; i < 400; ++i) {
        PointInput in;
        in.lat = Typed(lat(rng));
        in.lon = Typed(lon(rng));
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", trk(rng));
        in.trackText = buf;
        in.unit = i % 4;
        const double d = dist(rng);
        if (in.unit == 0) std::snprintf(buf, sizeof buf, d < 1000 ? "%.1f" : "%.0f", d);
        else if (in.unit == 1) std::snprintf(buf, sizeof buf, "%.0f", d * 1.852);
        else std::snprintf(buf, sizeof buf, "%.0f", d / 5400 * 10000);
        in.distanceText = buf;
        in.spheroid = i % 2 == 1;
        const PointOutput out = CalculatePoint(in);
        ASSERT_TRUE(out.calculated) << in.trackText << " " << in.distanceText;
        const double metres = std::stod(in.distanceText) * toNM[in.unit] * 1852;
        double lat2, lon2;
        (in.spheroid ? wgs84 : sphere).Direct(Degrees(in.lat), Degrees(in.lon), std::stod(in.trackText), metres, lat2, lon2);
        const double tol = 0.0051 / 3600 + 1e-9;
        EXPECT_NEAR(ParseLatLong(out.dataR[0]), lat2, tol) << i;
        EXPECT_LT(AngleDiff(ParseLatLong(out.dataR[1]), lon2), tol / std::max(1e-3, std::cos(lat2 * M_PI / 180))) << i;
    }
}

TEST(IntersectionReference, DisplayedPointsLieAheadOnBothRadials) {
    const GeographicLib::Geodesic sphere(kSphereRadius, 0);
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> lat(-60, 60), lon(-179, 179), trk(0, 360), step(-8, 8);
    int calculable = 0;
    for (int i = 0; i < 400; ++i) {
        IntersectionInput in;
        const double p1 = lat(rng), l1 = lon(rng);
        in.lat = {Typed(p1), Typed(std::clamp(p1 + step(rng), -89.0, 89.0))};
        in.lon = {Typed(l1), Typed(std::clamp(l1 + step(rng), -179.0, 179.0))};
        for (int p = 0; p < 2; ++p) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.1f", trk(rng));
            in.trackText[p] = buf;
        }
        const IntersectionOutput out = CalculateIntersection(in);
        ASSERT_TRUE(out.calculated);
        for (const std::string& t : out.dataR) {
            EXPECT_EQ(t.find("nan"), std::string::npos);
            EXPECT_EQ(t.find("inf"), std::string::npos);
        }
        if (out.dataR[0] == "Not calculable") continue;
        ++calculable;
        const double lat3 = ParseLatLong(out.dataR[0]), lon3 = ParseLatLong(out.dataR[1]);
        for (int p = 0; p < 2; ++p) {
            double s, azi1, azi2;
            sphere.Inverse(Degrees(in.lat[p]), Degrees(in.lon[p]), lat3, lon3, s, azi1, azi2);
            const double sine = std::sin(s / kSphereRadius);
            if (sine < 0.01) continue;  // at the point itself or its antipode
            // Half a shown 0.01" in each coordinate (under 0.5 m) seen from the point.
            const double tol = 0.5 / (kSphereRadius * sine) * 180 / M_PI + 1e-6;
            EXPECT_LT(AngleDiff(azi1, std::stod(in.trackText[p])), tol) << i << " point " << p;
        }
    }
    EXPECT_GT(calculable, 80);
}

// ---- Point from track-distance ------------------------------------------

struct PointCase {
    const char* name;
    CoordinateTexts lat, lon;
    const char* track;
    const char* distance;
    int unit;
    bool spheroid;
    const char* expectedLat;
    const char* expectedLon;
};

class PointExamples : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointExamples, WindowTexts) {
    const PointCase& c = GetParam();
    PointInput in;
    in.lat = c.lat;
    in.lon = c.lon;
    in.trackText = c.track;
    in.distanceText = c.distance;
    in.unit = c.unit;
    in.spheroid = c.spheroid;
    const PointOutput out = CalculatePoint(in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR[0], c.expectedLat);
    EXPECT_EQ(out.dataR[1], c.expectedLon);
    EXPECT_FALSE(out.variationComputed);
    EXPECT_EQ(out.variationText, "");
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointExamples,
    ::testing::Values(
        PointCase{"north60", C(false, "45", "0", "0"), C(false, "0", "0", "0"), "0", "60", 0, false, "N46 00 00.00", "E000 00 00.00"},
        PointCase{"track360", C(false, "45"), C(false, "0"), "360", "60", 0, false, "N46 00 00.00", "E000 00 00.00"},
        PointCase{"wrap", C(false, "0"), C(false, "179", "30"), "090", "60", 0, false, "N00 00 00.00", "W179 30 00.00"},
        PointCase{"zero", C(true, "12", "34", "56.78"), C(true, "98", "7", "6.5"), "123", "0", 0, true, "S12 34 56.78", "W098 07 06.50"},
        PointCase{"km", C(false, "0"), C(false, "0"), "90", "111.3", 1, false, "N00 00 00.00", "E001 00 05.83"},
        PointCase{"feet", C(false, "0"), C(false, "0"), "0", "6076", 3, false, "N00 01 00.00", "E000 00 00.00"},
        PointCase{"metres", C(false, "0"), C(false, "0"), "0", "1852", 2, false, "N00 01 00.00", "E000 00 00.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Point, DistanceBoxesByUnit) {
    EXPECT_EQ(PointDistanceInput(0).toolTip, "Distance from origin (up to 5400 NM)");
    EXPECT_EQ(PointDistanceInput(1).toolTip, "Distance from origin (up to 10000 km)");
    EXPECT_EQ(PointDistanceInput(2).toolTip, "Distance from origin (up to 10000 m)");
    EXPECT_EQ(PointDistanceInput(3).toolTip, "Distance from origin (up to 10000 ft)");
    EXPECT_EQ(PointDistanceCaption(3), "Distance (Ft)");
    EXPECT_TRUE(InputAccepts(PointDistanceInput(0), "5400", "."));
    EXPECT_FALSE(InputAccepts(PointDistanceInput(0), "5400.1", "."));
    EXPECT_TRUE(InputAccepts(PointDistanceInput(1), "10000", "."));
    EXPECT_FALSE(InputAccepts(PointDistanceInput(1), "10000.5", "."));
    EXPECT_FALSE(InputAccepts(PointDistanceInput(2), "10.5", "."));
    EXPECT_FALSE(InputAccepts(PointDistanceInput(3), "10001", "."));
    EXPECT_TRUE(InputAccepts(PointDistanceInput(3), "10000", "."));
}

TEST(Point, MagneticTrackWithComputedOrTypedVariation) {
    PointInput in;
    in.lat = C(false, "48", "51");
    in.lon = C(false, "2", "21");
    in.trackText = "90";
    in.distanceText = "100";
    in.magnetic = true;
    const PointOutput automatic = CalculatePoint(in);
    ASSERT_TRUE(automatic.calculated);
    EXPECT_TRUE(automatic.variationComputed);
    EXPECT_EQ(automatic.variationText, "-1.2");
    EXPECT_NEAR(automatic.variation, AutomaticMagVar(48.85, 2.35, {2005, 1, 1}, 0), 1e-12);
    // The rounded value is the one used: the same as typing it.
    in.variationText = "-1.2";
    const PointOutput typed = CalculatePoint(in);
    EXPECT_FALSE(typed.variationComputed);
    EXPECT_EQ(typed.variationText, "-1.2");
    EXPECT_EQ(typed.dataR, automatic.dataR);
    // Magnetic 090 with 1.2 W is true 088.8.
    PointInput truth = in;
    truth.magnetic = false;
    truth.trackText = "88.8";
    EXPECT_EQ(CalculatePoint(truth).dataR, typed.dataR);
}

// ---- Radial intersection --------------------------------------------------

struct IntersectionCase {
    const char* name;
    CoordinateTexts lat1, lon1;
    const char* track1;
    CoordinateTexts lat2, lon2;
    const char* track2;
    const char* expectedLat;
    const char* expectedLon;
};

class IntersectionExamples : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(IntersectionExamples, WindowTexts) {
    const IntersectionCase& c = GetParam();
    IntersectionInput in;
    in.lat = {c.lat1, c.lat2};
    in.lon = {c.lon1, c.lon2};
    in.trackText = {c.track1, c.track2};
    const IntersectionOutput out = CalculateIntersection(in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR[0], c.expectedLat);
    EXPECT_EQ(out.dataR[1], c.expectedLon);
}

const char* const kNC = "Not calculable";

INSTANTIATE_TEST_SUITE_P(
    Radials, IntersectionExamples,
    ::testing::Values(
        IntersectionCase{"equator", C(false, "0"), C(false, "0"), "045", C(false, "0"), C(false, "1"), "315", "N00 29 59.93", "E000 30 00.00"},
        IntersectionCase{"example2", C(false, "10"), C(false, "20"), "030", C(false, "12"), C(false, "25"), "300", "N13 35 30.98", "E022 08 11.94"},
        IntersectionCase{"diverging", C(false, "0"), C(false, "0"), "045", C(false, "0"), C(false, "1"), "135", kNC, kNC},
        IntersectionCase{"samepoint", C(false, "5"), C(false, "5"), "010", C(false, "5"), C(false, "5"), "100", kNC, kNC},
        IntersectionCase{"track360", C(false, "0"), C(false, "0"), "360", C(false, "1"), C(false, "1"), "270", "N00 59 59.45", "E000 00 00.00"},
        IntersectionCase{"track000", C(false, "0"), C(false, "0"), "000", C(false, "1"), C(false, "1"), "270", "N00 59 59.45", "E000 00 00.00"},
        // Head-on along the equator and along meridians: one great circle.
        IntersectionCase{"headon_equator", C(false, "0"), C(false, "0"), "090", C(false, "0"), C(false, "1"), "270", kNC, kNC},
        IntersectionCase{"headon_meridian", C(true, "30"), C(false, "100"), "0", C(false, "60"), C(false, "100"), "180", kNC, kNC},
        IntersectionCase{"same_direction", C(false, "0"), C(false, "0"), "090", C(false, "0"), C(false, "1"), "090", kNC, kNC},
        // One radial heads straight for the other point: that point.
        IntersectionCase{"through_second", C(false, "0"), C(false, "0"), "090", C(false, "0"), C(false, "1"), "045", "N00 00 00.00", "E001 00 00.00"},
        IntersectionCase{"through_first", C(false, "0"), C(false, "1"), "315", C(true, "30"), C(false, "1"), "360", "N00 00 00.00", "E001 00 00.00"},
        IntersectionCase{"away_from_second", C(false, "0"), C(false, "0"), "270", C(false, "0"), C(false, "1"), "045", kNC, kNC}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Intersection, SameCircleToleranceSuitsThisPi) {
    // The tracks between points on one meridian come out of an arc cosine near
    // 1 and miss 0 and 180 degrees by about 1E-8 radians.
    for (double lat1 : {-30.0, -60.0, 12.25, 45.5})
        for (double lat2 : {60.0, -10.0, 30.0}) {
            if (lat1 == lat2) continue;
            double lat, lon;
            RadialIntersection(lat1, 100, lat2 > lat1 ? 0 : 180, lat2, 100, lat2 > lat1 ? 180 : 0, lat, lon);
            EXPECT_EQ(lat, UNDEFINED_VALUE) << lat1 << " " << lat2;
            EXPECT_EQ(lon, UNDEFINED_VALUE);
        }
    EXPECT_GT(kSameCircleSine, 3e-8);
    EXPECT_LT(kSameCircleSine, 1e-6);  // 0.0001 degree of crossing angle still counts
    // A radial 0.01 degree off the common circle is not on it: the other
    // radial, still on the circle, heads for its point.
    double lat, lon;
    RadialIntersection(0, 0, 90, 0, 1, 270.01, lat, lon);
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 1);
    RadialIntersection(0, 0, 89.99, 0, 1, 270, lat, lon);
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
}

TEST(Intersection, NumbersOutsideTheRangeGiveNotCalculable) {
    double lat = 0, lon = 0;
    RadialIntersection(std::nan(""), 0, 45, 1, 1, 300, lat, lon);
    EXPECT_EQ(lat, UNDEFINED_VALUE);
    EXPECT_EQ(lon, UNDEFINED_VALUE);
    RadialIntersection(0, 0, std::numeric_limits<double>::infinity(), 1, 1, 300, lat, lon);
    EXPECT_EQ(lat, UNDEFINED_VALUE);
    // Nearly antipodal points: the tracks between them divide by nearly 0.
    IntersectionInput in;
    in.lat = {C(false, "0"), C(false, "0")};
    in.lon = {C(false, "0"), C(false, "179", "59", "59.99")};
    for (const char* t1 : {"0", "45", "90", "270"})
        for (const char* t2 : {"0", "90", "180", "300"}) {
            in.trackText = {t1, t2};
            const IntersectionOutput out = CalculateIntersection(in);
            ASSERT_TRUE(out.calculated);
            for (const std::string& text : out.dataR) {
                EXPECT_EQ(text.find("nan"), std::string::npos) << t1 << " " << t2;
                EXPECT_EQ(text.find("inf"), std::string::npos) << t1 << " " << t2;
            }
        }
}

TEST(Intersection, IntersectionAtAPoleHasNoLongitude) {
    IntersectionInput in;
    in.lat = {C(false, "10"), C(false, "10")};
    in.lon = {C(false, "0"), C(false, "90")};
    in.trackText = {"0", "0"};
    const IntersectionOutput out = CalculateIntersection(in);
    EXPECT_EQ(out.dataR[0], "N90 00 00.00");
    EXPECT_EQ(out.dataR[1], kNC);
}

TEST(Intersection, MagneticTracksAddEachPointsVariation) {
    IntersectionInput in;
    in.lat = {C(false, "10"), C(false, "12")};
    in.lon = {C(false, "20"), C(false, "25")};
    in.trackText = {"030", "300"};
    in.magnetic = true;
    in.variationText = {"2.5", "-3"};
    const IntersectionOutput typed = CalculateIntersection(in);
    IntersectionInput truth = in;
    truth.magnetic = false;
    truth.trackText = {"32.5", "297"};
    EXPECT_EQ(typed.dataR, CalculateIntersection(truth).dataR);
    EXPECT_FALSE(typed.variationComputed[0]);
    in.variationText = {"", "-3"};
    const IntersectionOutput automatic = CalculateIntersection(in);
    EXPECT_TRUE(automatic.variationComputed[0]);
    EXPECT_FALSE(automatic.variationComputed[1]);
    EXPECT_NEAR(automatic.variation[0], AutomaticMagVar(10, 20, {2005, 1, 1}, 0), 1e-12);
}

// ---- Magnetic variation ---------------------------------------------------

struct MagVarCase {
    CoordinateTexts lat, lon;
    const char* altitude;
    CalendarDate date;
    int model;
    const char* expected;
};

class MagVarExamples : public ::testing::TestWithParam<MagVarCase> {};

TEST_P(MagVarExamples, WindowText) {
    const MagVarCase& c = GetParam();
    MagVarInput in;
    in.lat = c.lat;
    in.lon = c.lon;
    in.altitudeText = c.altitude;
    in.date = c.date;
    in.model = c.model;
    const MagVarOutput out = CalculateMagVar(in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.variation, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, MagVarExamples,
    ::testing::Values(MagVarCase{C(false, "48", "51"), C(false, "2", "21"), "0", {2005, 1, 1}, 0, "W1.2"},
                      MagVarCase{C(false, "48", "51"), C(false, "2", "21"), "0", {2005, 1, 1}, 1, "W1.2"},
                      MagVarCase{C(false, "0", "0"), C(false, "0", "0"), "0", {2005, 1, 1}, 0, "W6.7"},
                      MagVarCase{C(false, "0"), C(false, "0"), "0", {2005, 1, 1}, 1, "W6.7"},
                      // WMM2025: Paris on 18 December 2026, and the report's
                      // test point 2027.5 (2 July), 8 km, 62 N 53 E: 19.39.
                      MagVarCase{C(false, "48", "51"), C(false, "2", "21"), "0", {2026, 12, 18}, 2, "E2.1"},
                      MagVarCase{C(false, "62"), C(false, "53"), "26247", {2027, 7, 2}, 2, "E19.4"}));

TEST(MagVar, DatesOutsideTheModelAreRefusedWithItsRange) {
    MagVarInput in;
    in.lat = C(false, "48", "51");
    in.lon = C(false, "2", "21");
    in.altitudeText = "0";
    struct Case { int model; CalendarDate date; const char* error; };
    const Case cases[] = {
        {2, {2024, 12, 31}, "WMM2025 takes dates from 2025-01-01 to 2029-12-31"},
        {2, {2030, 1, 1}, "WMM2025 takes dates from 2025-01-01 to 2029-12-31"},
        {2, {2005, 1, 1}, "WMM2025 takes dates from 2025-01-01 to 2029-12-31"},
        {0, {2026, 12, 18}, "IGRF-10 takes dates from 2005-01-01 to 2009-12-31"},
        {1, {2004, 12, 31}, "WMM2005 takes dates from 2005-01-01 to 2009-12-31"},
    };
    for (const Case& c : cases) {
        in.model = c.model;
        in.date = c.date;
        const MagVarOutput out = CalculateMagVar(in);
        EXPECT_FALSE(out.calculated);
        EXPECT_EQ(out.error, c.error);
        EXPECT_EQ(out.variation, "");
    }
    in.model = 2;
    in.date = {2029, 12, 31};
    EXPECT_TRUE(CalculateMagVar(in).calculated);
}

TEST(MagVar, NoteNamesModelAndDateAndWarnsPastValidity) {
    const CalendarDate today{2026, 12, 19};
    EXPECT_EQ(MagVarModelNote(2, {2026, 12, 18}, today), "WMM2025 for 2026-12-18");
    EXPECT_EQ(MagVarModelNote(0, {2005, 1, 1}, today),
              "IGRF-10 for 2005-01-01\nValid 2005-2009 only: not today's variation");
    EXPECT_EQ(MagVarModelNote(1, {2009, 12, 31}, {2009, 12, 31}), "WMM2005 for 2009-12-31");
    EXPECT_EQ(MagVarModelNote(1, {2009, 12, 31}, {2010, 1, 1}),
              "WMM2005 for 2009-12-31\nValid 2005-2009 only: not today's variation");
    EXPECT_EQ(MagVarModelNote(2, {2029, 12, 31}, {2030, 1, 1}),
              "WMM2025 for 2029-12-31\nValid 2025-2029 only: not today's variation");
    // The dates offered and the first shown.
    const CalendarDate first = MagVarFirstDate(2), last = MagVarLastDate(2);
    EXPECT_EQ(MagVarDateText(first), "2025-01-01");
    EXPECT_EQ(MagVarDateText(last), "2029-12-31");
    EXPECT_EQ(MagVarDateText(MagVarInitialDate(2, today)), "2026-12-19");
    EXPECT_EQ(MagVarDateText(MagVarInitialDate(0, today)), "2005-01-01");
    EXPECT_EQ(MagVarDateText(MagVarInitialDate(2, {2031, 3, 1})), "2025-01-01");
}

TEST(MagVar, TextOfAVariation) {
    EXPECT_EQ(MagVarText(-0.04, "."), "W0.0");
    EXPECT_EQ(MagVarText(0, "."), "E0.0");
    EXPECT_EQ(MagVarText(6.2, ","), "E6,2");
    EXPECT_EQ(MagVarText(-1.23, "."), "W1.2");
    EXPECT_EQ(MagVarText(-179.96, "."), "W180.0");
}

TEST(MagVar, SignLetterAndRounding) {
    MagVarInput in;
    in.lat = C(false, "48", "51");
    in.lon = C(false, "2", "21");
    in.altitudeText = "65000";
    in.decSep = ",";
    const MagVarOutput out = CalculateMagVar(in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.variation.substr(0, 1), "W");
    EXPECT_NE(out.variation.find(','), std::string::npos);
    in.altitudeText = "65001";
    EXPECT_FALSE(CalculateMagVar(in).calculated);
    in.altitudeText = "";
    EXPECT_FALSE(CalculateMagVar(in).calculated);
    EXPECT_EQ(MagVarModelName(0), "IGRF-10");
    EXPECT_EQ(MagVarModelName(1), "WMM2005");
    EXPECT_EQ(MagVarModelName(2), "WMM2025");
}

TEST(MagVar, LaterDatesApplyTheSecularChange) {
    MagVarInput in;
    in.lat = C(false, "48", "51");
    in.lon = C(false, "2", "21");
    in.altitudeText = "0";
    in.date = {2009, 12, 31};
    const MagVarOutput late = CalculateMagVar(in);
    const double expected = GetMagVar(48.85 * DEG_TO_RAD, 2.35 * DEG_TO_RAD, 0, {2009, 12, 31}, 0);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%.1f", expected < 0 ? 'W' : 'E', std::fabs(expected));
    EXPECT_EQ(late.variation, buf);
    EXPECT_NE(late.variation, "W1.2");  // about 0.1 degree a year eastwards
}

}  // namespace
