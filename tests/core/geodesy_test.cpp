#include "core/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "core/angles.h"

using namespace tirvolo;

namespace {

constexpr double U = UNDEFINED_VALUE;

// Difference of two tracks in degrees, taking 0 and 360 as the same direction.
double TrackDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// Undefined must come back exactly; defined tracks within tol of the
// expected direction.
void ExpectTrack(double actual, double expected, double tol, const char* what) {
    if (expected == U) {
        EXPECT_EQ(actual, U) << what;
    } else {
        EXPECT_NE(actual, U) << what;
        EXPECT_GE(actual, 0) << what;
        EXPECT_LE(actual, 360) << what;
        EXPECT_LE(TrackDiff(actual, expected), tol) << what << ": " << actual;
    }
}

struct InverseCase {
    const char* name;
    double lat1, lat2, lon1, lon2;
    double dist, distTol;
    double trackIni, trackFin, trackTol;
};

std::ostream& operator<<(std::ostream& os, const InverseCase& c) { return os << c.name; }

// Rhumb line from the textbook formulas, in long double: Mercator latitude
// difference by ln tan(pi/4 + phi/2), longitude difference the short way.
void RhumbReference(double lat1, double lat2, double lon1, double lon2, double& dist,
                    double& track) {
    const long double pi = 3.141592653589793238462643383279L;
    const long double p1 = lat1 * pi / 180, p2 = lat2 * pi / 180;
    long double dl = lon2 - lon1;
    if (dl <= -180) dl += 360;
    if (dl >= 180) dl -= 360;
    dl = dl * pi / 180;
    const long double dpsi = std::log(std::tan(pi / 4 + p2 / 2) / std::tan(pi / 4 + p1 / 2));
    const long double theta = std::atan2(dl, dpsi);
    dist = static_cast<double>(std::fabs((p2 - p1) / std::cos(theta)) * 180 / pi * 60);
    long double t = theta * 180 / pi;
    if (t < 0) t += 360;
    track = static_cast<double>(t);
}

}  // namespace

// ---------------------------------------------------------------- great circle

class GCTrackDist : public testing::TestWithParam<InverseCase> {};

TEST_P(GCTrackDist, DistanceAndTracks) {
    const InverseCase& c = GetParam();
    double dist = 0, ini = 0, fin = 0;
    GetGCTrackDist(c.lat1, c.lat2, c.lon1, c.lon2, dist, ini, fin);
    EXPECT_NEAR(dist, c.dist, c.distTol);
    ExpectTrack(ini, c.trackIni, c.trackTol, "trackIni");
    ExpectTrack(fin, c.trackFin, c.trackTol, "trackFin");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GCTrackDist,
    testing::Values(
        InverseCase{"Antipodes on the equator", 0, 0, 0, 180, 10800, 0, U, U, 0},
        InverseCase{"Antipodes off the equator", 30, -30, -100, 80, 10800, 0, U, U, 0},
        InverseCase{"Same point", 10, 10, 20, 20, 0, 0, U, U, 0},
        InverseCase{"Same pole", 90, 90, 0, 100, 0, 0, U, U, 0},
        InverseCase{"To the pole is a meridian", 89, 90, 10, 170, 60, 1e-9, 360, 360, 0},
        InverseCase{"From the south pole", -90, -89, 0, 45, 60, 1e-9, 360, 360, 0},
        InverseCase{"North along a meridian is 360", 45, 46, 0, 0, 60, 1e-9, 360, 360, 0},
        InverseCase{"South along a meridian", 46, 45, 0, 0, 60, 1e-9, 180, 180, 0},
        InverseCase{"Vertex between the points", 40, 40, 0, 100, 4311.8349984420, 1e-6,
                    52.5462804429, 127.4537195571, 1e-8},
        InverseCase{"Westward mirror", 40, 40, 100, 0, 4311.8349984420, 1e-6,
                    307.4537195571, 232.5462804429, 1e-8},
        InverseCase{"Quarter of the equator", 0, 0, 0, 90, 5400, 1e-9, 90, 90, 1e-9},
        InverseCase{"Over the pole (arc-tangent form)", 10, 20, 0, 180, 9000, 1e-8, 0, 180, 1e-9},
        InverseCase{"Near the antipode (arc-tangent form)", 0, 0, 0, 179.99999, 10799.9994, 1e-8, 90,
                    90, 1e-9},
        InverseCase{"Longitude difference beyond 180", 0, 0, 170, -170, 1200, 1e-9, 90, 90, 1e-9}));

TEST(GCTrackDist, TracksAgreeWhicheverDistanceFormIsUsed) {
    // 135 degrees is the last longitude difference of the haversine form; just
    // above it the arc-tangent form takes over. The two must join smoothly.
    double d1, i1, f1, d2, i2, f2;
    GetGCTrackDist(20, -10, 0, 135, d1, i1, f1);
    GetGCTrackDist(20, -10, 0, 135.000001, d2, i2, f2);
    EXPECT_NEAR(d1, d2, 1e-3);
    EXPECT_NEAR(i1, i2, 1e-5);
    EXPECT_NEAR(f1, f2, 1e-5);
}

// ----------------------------------------------------------------- rhumb line

struct RhumbCase {
    const char* name;
    double lat1, lat2, lon1, lon2;
    double dist, distTol;
    double track, trackTol;
};

std::ostream& operator<<(std::ostream& os, const RhumbCase& c) { return os << c.name; }

class RLTrackDist : public testing::TestWithParam<RhumbCase> {};

TEST_P(RLTrackDist, DistanceAndTrack) {
    const RhumbCase& c = GetParam();
    double dist = 0, track = 0;
    GetRLTrackDist(c.lat1, c.lat2, c.lon1, c.lon2, dist, track);
    EXPECT_NEAR(dist, c.dist, c.distTol);
    ExpectTrack(track, c.track, c.trackTol, "track");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RLTrackDist,
    testing::Values(
        RhumbCase{"Same point", 10, 10, 20, 20, 0, 0, U, 0},
        RhumbCase{"Same pole", -90, -90, 10, 50, 0, 0, U, 0},
        RhumbCase{"North along a meridian is 360", 45, 46, 0, 0, 60, 1e-9, 360, 0},
        RhumbCase{"South along a meridian", 46, 45, 0, 0, 60, 1e-9, 180, 0},
        RhumbCase{"To the pole is a meridian", 89, 90, 10, 170, 60, 1e-9, 360, 0},
        RhumbCase{"Along the equator", 0, 0, 0, 10, 600, 1e-9, 90, 0},
        RhumbCase{"Parallel across the date line", 10, 10, 170, -170,
                  1181.7693036147, 1e-6, 90, 0},
        RhumbCase{"Parallel, half way round is westward", 10, 10, 0, 180,
                  10635.9237325318, 1e-6, 270, 0},
        RhumbCase{"Westward across the date line", 10, 20, -170, 170, 1303.7013613967, 1e-6,
                  360 - 62.5981726687, 1e-8}));

TEST(RLTrackDist, WestwardAcrossTheDateLineIsBetween270And360) {
    double dist, track;
    GetRLTrackDist(10, 20, -170, 170, dist, track);
    EXPECT_GT(track, 270);
    EXPECT_LT(track, 360);
}

// Against the long-double textbook formula: the ln R branch, the series branch
// for nearly equal latitudes (|1 - R| < 0.001) where ln R would lose digits,
// and the pole-conditioned Mercator factors above 89.9 degrees.
TEST(RLTrackDist, AgreesWithTheTextbookFormula) {
    struct Case {
        double lat1, lat2, lon1, lon2;
        double relTol;
    } cases[] = {
        {10.0, 10.10, 0, 1, 1e-11},          // ln R
        {10.0, 10.05, 0, 1, 1e-11},          // series
        {10.0, 10.001, 0, -3, 1e-10},        // series
        {60, 60.04, 5, 4, 1e-11},            // series
        // Nearly east-west: the track is within 1e-8 rad of 90 degrees and its
        // cosine, by which the latitude difference is divided, keeps about
        // eight digits.
        {10.0, 10.0000001, 0, 20, 1e-7},
        {-35.2, -35.2000003, 10, -40, 1e-7},
        {20, -10, 30, 45, 1e-11},
        {89.95, 89.99, 0, 90, 1e-11},        // both factors near the north pole
        {89.5, 89.95, 0, -10, 1e-11},
        {-89.95, -89.99, 0, 90, 1e-11},      // south pole
        {-89.99, -89.2, 100, 170, 1e-11},
        {-60, 75, -170, 170, 1e-11},
    };
    for (const Case& c : cases) {
        double dist, track, refDist, refTrack;
        GetRLTrackDist(c.lat1, c.lat2, c.lon1, c.lon2, dist, track);
        RhumbReference(c.lat1, c.lat2, c.lon1, c.lon2, refDist, refTrack);
        EXPECT_NEAR(dist, refDist, refDist * c.relTol) << c.lat1 << " " << c.lat2;
        EXPECT_LE(TrackDiff(track, refTrack), 1e-9) << c.lat1 << " " << c.lat2 << ": " << track;
    }
}

// --------------------------------------------------------------------- spheroid

class SpheroidTrackDist : public testing::TestWithParam<InverseCase> {};

TEST_P(SpheroidTrackDist, DistanceAndTracks) {
    const InverseCase& c = GetParam();
    double dist = 0, ini = 0, fin = 0;
    GetSpheroidTrackDist(c.lat1, c.lat2, c.lon1, c.lon2, dist, ini, fin);
    if (c.dist == U)
        EXPECT_EQ(dist, U);
    else
        EXPECT_NEAR(dist, c.dist, c.distTol);
    ExpectTrack(ini, c.trackIni, c.trackTol, "trackIni");
    ExpectTrack(fin, c.trackFin, c.trackTol, "trackFin");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpheroidTrackDist,
    testing::Values(
        // Equatorial: cos^2(alpha) = 0 and the cos(2 sigma_m) fallback.
        InverseCase{"One degree of the equator", 0, 0, 0, 1, 60.1077164111, 1e-9, 90, 90, 1e-9},
        InverseCase{"Equator, longitude difference not reduced", 0, 0, -179.5, 179.5,
                    60.1077164111, 1e-9, 270, 270, 1e-9},
        InverseCase{"Same point", 10, 10, 20, 20, 0, 0, U, U, 0},
        InverseCase{"Same pole", 90, 90, 0, 100, 0, 0, U, U, 0},
        InverseCase{"North along a meridian is 0", 10, 20, 0, 0, 597.4683698365, 5e-7, 0, 0, 0},
        InverseCase{"From 180 W to 180 E is a meridian", 10, 20, -180, 180, 597.4683698365, 5e-7,
                    0, 0, 1e-9},
        // Vincenty's iteration does not converge; GeographicLib gives the geodesic
        // (its values, s12 / 1852 and the azimuths made positive).
        InverseCase{"Nearly antipodal: GeographicLib", 0, 0.5, 0, 179.7, 10768.9672898, 1e-6,
                    15.556882793, 164.442513891, 1e-8},
        InverseCase{"N10 E000 to S10 E179 30", 10, -10, 0, 179.5, 10788.8023266, 1e-6,
                    57.289280068, 122.710719932, 1e-8},
        // Two geodesics of the same length, mirror images: no single track.
        InverseCase{"Exact antipodes", 10, -10, 90, -90, 10801.2588869, 1e-6, U, U, 0},
        InverseCase{"Equator, nearly antipodal", 0, 0, 0, 179.8, 10799.2653551, 1e-6, U, U, 0}));

TEST(SpheroidTrackDist, OneDegreeOfTheEquatorInKilometres) {
    double dist, ini, fin;
    GetSpheroidTrackDist(0, 0, 0, 1, dist, ini, fin);
    EXPECT_NEAR(dist * KM_PER_NM, 111.3195, 5e-5);
    EXPECT_EQ(ini, 90);
    EXPECT_EQ(fin, 90);
}

// --------------------------------------------------------------- direct problem

struct DirectCase {
    const char* name;
    double lat1, lon1, track, dist;
    double lat2, lon2, tol;
};

std::ostream& operator<<(std::ostream& os, const DirectCase& c) { return os << c.name; }

class GCPoint : public testing::TestWithParam<DirectCase> {};

TEST_P(GCPoint, Destination) {
    const DirectCase& c = GetParam();
    double lat2 = -999, lon2 = -999;
    GetGCPoint(c.lat1, c.lon1, c.track, c.dist, lat2, lon2);
    EXPECT_NEAR(lat2, c.lat2, c.tol);
    EXPECT_NEAR(lon2, c.lon2, c.tol);
    EXPECT_GT(lon2, -180);
    EXPECT_LE(lon2, 180);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GCPoint,
    testing::Values(DirectCase{"East across the date line", 0, 179, 90, 120, 0, -179, 1e-12},
                    DirectCase{"Quarter circle north reaches the pole", 0, 0, 0, 5400, 90, 0, 1e-12},
                    DirectCase{"Quarter of the equator", 0, 0, 90, 5400, 0, 90, 1e-12},
                    DirectCase{"West across the date line", 0, -170, 270, 1200, 0, 170, 1e-12},
                    DirectCase{"Down a meridian", 45, 10, 180, 60, 44, 10, 1e-12},
                    DirectCase{"Distance 0", 12.5, -33, 77, 0, 12.5, -33, 1e-12}));

TEST(GCPoint, LatitudeOnTheEquatorIsZeroToWithin1e14) {
    double lat2, lon2;
    GetGCPoint(0, 179, 90, 120, lat2, lon2);
    EXPECT_LT(std::fabs(lat2), 1e-14);
}

TEST(GCPoint, InvertsGCTrackDist) {
    double dist, ini, fin, lat2, lon2;
    GetGCTrackDist(40, 40, 0, 100, dist, ini, fin);
    GetGCPoint(40, 0, ini, dist, lat2, lon2);
    EXPECT_NEAR(lat2, 40, 1e-10);
    EXPECT_NEAR(lon2, 100, 1e-10);
}

class SpheroidPoint : public testing::TestWithParam<DirectCase> {};

TEST_P(SpheroidPoint, Destination) {
    const DirectCase& c = GetParam();
    double lat2 = -999, lon2 = -999;
    GetSpheroidPoint(c.lat1, c.lon1, c.track, c.dist, lat2, lon2);
    EXPECT_NEAR(lat2, c.lat2, c.tol);
    EXPECT_NEAR(lon2, c.lon2, c.tol);
    EXPECT_GT(lon2, -180);
    EXPECT_LE(lon2, 180);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpheroidPoint,
    testing::Values(
        DirectCase{"One degree of the equator", 0, 0, 90, 60.1077164111, 0, 1, 1e-10},
        DirectCase{"North along a meridian", 10, 0, 0, 597.4683698365, 20, 0, 1e-10},
        DirectCase{"East across the date line", 0, 179.5, 90, 60.1077164111, 0, -179.5, 1e-10},
        DirectCase{"West across the date line", 0, -179.5, 270, 60.1077164111, 0, 179.5, 1e-10},
        DirectCase{"Distance 0", -33.9, 151.2, 45, 0, -33.9, 151.2, 1e-12}));

TEST(SpheroidPoint, EquatorialLatitudeIsExactlyZero) {
    double lat2, lon2;
    GetSpheroidPoint(0, 0, 90, 600, lat2, lon2);
    EXPECT_EQ(lat2, 0);
}

// ------------------------------------------------------------------ formatting

struct LatLongCase {
    double value;
    bool isLongitude;
    const char* decSep;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const LatLongCase& c) {
    return os << c.value << (c.isLongitude ? " lon" : " lat");
}

class FormatLatLongCases : public testing::TestWithParam<LatLongCase> {};

TEST_P(FormatLatLongCases, Text) {
    const LatLongCase& c = GetParam();
    EXPECT_EQ(FormatLatLong(c.value, c.isLongitude, c.decSep), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatLatLongCases,
    testing::Values(LatLongCase{48.8583, false, ".", "N48 51 29.88"},
                    LatLongCase{-2.29444, true, ".", "W002 17 39.98"},
                    LatLongCase{45.9999999, false, ".", "N46 00 00.00"},  // seconds carry twice
                    LatLongCase{10.0166666, false, ".", "N10 01 00.00"},  // seconds carry once
                    LatLongCase{179.9999999, true, ".", "E180 00 00.00"},
                    LatLongCase{0, false, ".", "N00 00 00.00"},
                    LatLongCase{-0.5, true, ".", "W000 30 00.00"},
                    LatLongCase{-33.5125, false, ".", "S33 30 45.00"},
                    LatLongCase{2.35, true, ".", "E002 21 00.00"},
                    LatLongCase{48.8583, false, ",", "N48 51 29,88"},
                    LatLongCase{-2.29444, true, ",", "W002 17 39,98"}));

struct DistanceCase {
    double value;
    int sigDigits, maxDecimals;
    const char* decSep;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const DistanceCase& c) {
    return os << c.value << " " << c.sigDigits << "/" << c.maxDecimals;
}

class FormatDistanceCases : public testing::TestWithParam<DistanceCase> {};

TEST_P(FormatDistanceCases, Text) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(FormatDistance(c.value, c.sigDigits, c.maxDecimals, c.decSep), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDistanceCases,
    testing::Values(DistanceCase{1234.6, 4, 3, ".", "1235"},
                    DistanceCase{234.56, 4, 3, ".", "234.6"},
                    DistanceCase{12.345, 4, 3, ".", "12.35"},
                    DistanceCase{0.12345, 4, 3, ".", "0.123"},      // capped at 3 decimals
                    DistanceCase{999.96, 4, 3, ".", "1000"},        // decimals follow the rounded value
                    DistanceCase{1000, 4, 3, ".", "1000"},          // log10 just below 3
                    DistanceCase{9.99999999999986, 4, 3, ".", "10.00"},  // the 10 NM route
                    DistanceCase{10, 4, 3, ".", "10.00"},
                    DistanceCase{9.9996, 4, 3, ".", "10.00"},
                    DistanceCase{9.9994, 4, 3, ".", "9.999"},
                    DistanceCase{99.996, 4, 3, ".", "100.0"},
                    DistanceCase{100, 4, 3, ".", "100.0"},
                    DistanceCase{0.99996, 4, 3, ".", "1.000"},
                    DistanceCase{9999.6, 4, 3, ".", "10000"},
                    DistanceCase{9.99999999999986, 4, 3, ",", "10,00"},
                    DistanceCase{0.0001, 4, 3, ".", "0.000"},
                    DistanceCase{12345.6, 4, 3, ".", "12346"},
                    DistanceCase{0.5, 4, 3, ".", "0.500"},          // Int rounds the exponent down
                    DistanceCase{234.56, 4, 3, ",", "234,6"},
                    DistanceCase{5.4, 1, 1, ".", "5"},
                    DistanceCase{0.54, 1, 1, ".", "0.5"},
                    DistanceCase{0.054, 1, 1, ".", "0.1"},
                    DistanceCase{0, 4, 3, ".", "0"},                // identical points
                    DistanceCase{-1, 4, 3, ".", "0"},
                    DistanceCase{std::nan(""), 4, 3, ".", "0"}));
