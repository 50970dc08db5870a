// Cross-checks of the geodesy routines against GeographicLib on generated
// point sets: the WGS 84 geodesic for the spheroidal routines, a sphere on
// which one degree of arc is 60 NM for the great circle, and the rhumb line on
// that sphere.
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/geodesy.h"

using namespace tirvolo;

namespace {

constexpr double M_PER_NM = 1852;
// Radius in NM of the sphere where 1 degree of arc is 60 NM.
const double SPHERE_RADIUS_NM = 10800 / 3.141592653589793238462643383279;

double Track360(double azimuth) { return azimuth < 0 ? azimuth + 360 : azimuth; }

double TrackDiff(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

struct PointPair {
    double lat1, lon1, lat2, lon2;
};

// Point pairs over the whole globe, leaving out the nearly antipodal band
// (arc above 175 degrees) where the spheroidal iteration may not converge.
std::vector<PointPair> MakePairs(unsigned seed, int count) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    const GeographicLib::Geodesic& wgs = GeographicLib::Geodesic::WGS84();
    std::vector<PointPair> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        PointPair p{lat(gen), lon(gen), lat(gen), lon(gen)};
        // Every fourth pair is a short hop, where rounding matters most.
        if (pairs.size() % 4 == 3) {
            std::uniform_real_distribution<double> hop(-0.5, 0.5);
            p.lat2 = std::fmax(-90, std::fmin(90, p.lat1 + hop(gen)));
            p.lon2 = p.lon1 + hop(gen);
            if (p.lon2 > 180) p.lon2 -= 360;
            if (p.lon2 < -180) p.lon2 += 360;
        }
        double s12;
        const double arc = wgs.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12);
        if (arc > 175) continue;
        pairs.push_back(p);
    }
    return pairs;
}

struct DirectInput {
    double lat1, lon1, track, dist;
};

// Starts, tracks and distances up to 5400 NM, the longest the windows accept.
std::vector<DirectInput> MakeDirectInputs(unsigned seed, int count) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180, 180), trk(0, 360),
        dist(0.001, 5400);
    std::vector<DirectInput> inputs;
    for (int i = 0; i < count; ++i) inputs.push_back({lat(gen), lon(gen), trk(gen), dist(gen)});
    return inputs;
}

class GeodesyReference : public testing::Test {
protected:
    const GeographicLib::Geodesic& wgs = GeographicLib::Geodesic::WGS84();
    const GeographicLib::Geodesic sphere{SPHERE_RADIUS_NM, 0};
    const GeographicLib::Rhumb rhumb{SPHERE_RADIUS_NM, 0};
    const std::vector<PointPair> pairs = MakePairs(20050101, 400);
    const std::vector<DirectInput> directs = MakeDirectInputs(19840101, 400);
};

}  // namespace

TEST_F(GeodesyReference, SpheroidInverseWithin1mm) {
    for (const PointPair& p : pairs) {
        double dist, ini, fin, s12, azi1, azi2;
        GetSpheroidTrackDist(p.lat1, p.lat2, p.lon1, p.lon2, dist, ini, fin);
        wgs.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        ASSERT_NE(dist, UNDEFINED_VALUE) << p.lat1 << " " << p.lon1 << " " << p.lat2 << " " << p.lon2;
        EXPECT_NEAR(dist * M_PER_NM, s12, 1e-3) << p.lat1 << " " << p.lon1 << " " << p.lat2 << " "
                                                << p.lon2;
        EXPECT_GE(ini, 0);
        EXPECT_LT(ini, 360);
        EXPECT_GE(fin, 0);
        EXPECT_LT(fin, 360);
        EXPECT_LE(TrackDiff(ini, Track360(azi1)), 1e-8) << ini << " " << azi1;
        EXPECT_LE(TrackDiff(fin, Track360(azi2)), 1e-8) << fin << " " << azi2;
    }
}

TEST_F(GeodesyReference, SpheroidDirectWithin1mm) {
    for (const DirectInput& d : directs) {
        double lat2, lon2, refLat, refLon, gap;
        GetSpheroidPoint(d.lat1, d.lon1, d.track, d.dist, lat2, lon2);
        wgs.Direct(d.lat1, d.lon1, d.track, d.dist * M_PER_NM, refLat, refLon);
        wgs.Inverse(lat2, lon2, refLat, refLon, gap);
        EXPECT_LT(gap, 1e-3) << d.lat1 << " " << d.lon1 << " " << d.track << " " << d.dist;
        EXPECT_GT(lon2, -180);
        EXPECT_LE(lon2, 180);
    }
}

TEST_F(GeodesyReference, GreatCircleInverseOnTheSixtyMileSphere) {
    for (const PointPair& p : pairs) {
        double dist, ini, fin, s12, azi1, azi2;
        GetGCTrackDist(p.lat1, p.lat2, p.lon1, p.lon2, dist, ini, fin);
        sphere.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        EXPECT_NEAR(dist, s12, 1e-7) << p.lat1 << " " << p.lon1 << " " << p.lat2 << " " << p.lon2;
        EXPECT_LE(TrackDiff(ini, Track360(azi1)), 1e-8) << ini << " " << azi1;
        EXPECT_LE(TrackDiff(fin, Track360(azi2)), 1e-8) << fin << " " << azi2;
    }
}

TEST_F(GeodesyReference, GreatCirclePointOnTheSixtyMileSphere) {
    for (const DirectInput& d : directs) {
        double lat2, lon2, refLat, refLon, gap;
        GetGCPoint(d.lat1, d.lon1, d.track, d.dist, lat2, lon2);
        sphere.Direct(d.lat1, d.lon1, d.track, d.dist, refLat, refLon);
        sphere.Inverse(lat2, lon2, refLat, refLon, gap);
        EXPECT_LT(gap, 1e-7) << d.lat1 << " " << d.lon1 << " " << d.track << " " << d.dist;
        EXPECT_GT(lon2, -180);
        EXPECT_LE(lon2, 180);
    }
}

TEST_F(GeodesyReference, RhumbLineOnTheSixtyMileSphere) {
    for (const PointPair& p : pairs) {
        double dist, track, s12, azi;
        GetRLTrackDist(p.lat1, p.lat2, p.lon1, p.lon2, dist, track);
        rhumb.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi);
        EXPECT_NEAR(dist, s12, 1e-9 * s12 + 1e-9)
            << p.lat1 << " " << p.lon1 << " " << p.lat2 << " " << p.lon2;
        EXPECT_LE(TrackDiff(track, Track360(azi)), 1e-8) << track << " " << azi;
    }
}

// The direct and inverse spheroidal routines undo each other.
TEST_F(GeodesyReference, SpheroidDirectThenInverseReturnsTrackAndDistance) {
    for (const DirectInput& d : directs) {
        double lat2, lon2, dist, ini, fin;
        GetSpheroidPoint(d.lat1, d.lon1, d.track, d.dist, lat2, lon2);
        GetSpheroidTrackDist(d.lat1, lat2, d.lon1, lon2, dist, ini, fin);
        EXPECT_NEAR(dist * M_PER_NM, d.dist * M_PER_NM, 1e-3);
        EXPECT_LE(TrackDiff(ini, d.track), 1e-8);
    }
}

// Pairs within 2 degrees of each other's antipode, where Vincenty's iteration
// converges for some and not for others (about one in five): every pair gets
// GeographicLib's distance to a millimetre, and its tracks where the geodesic
// is the only one.
TEST_F(GeodesyReference, NearlyAntipodalPairsWithin1mm) {
    std::mt19937 gen(20261218);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180), off(-2, 2);
    int count = 0, undefinedTracks = 0;
    for (int i = 0; i < 2000; ++i) {
        PointPair p{lat(gen), lon(gen), 0, 0};
        p.lat2 = std::fmax(-90, std::fmin(90, -p.lat1 + off(gen)));
        p.lon2 = std::remainder(p.lon1 + 180 + off(gen), 360.0);
        if (i % 10 == 0) p.lat1 = p.lat2 = 0;  // on the equator, the hardest case
        double dist, ini, fin, s12, azi1, azi2;
        GetSpheroidTrackDist(p.lat1, p.lat2, p.lon1, p.lon2, dist, ini, fin);
        wgs.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        ASSERT_NE(dist, UNDEFINED_VALUE) << p.lat1 << " " << p.lon1 << " " << p.lat2 << " " << p.lon2;
        EXPECT_NEAR(dist * M_PER_NM, s12, 1e-3) << p.lat1 << " " << p.lon1 << " " << p.lat2 << " "
                                                << p.lon2;
        ++count;
        if (ini == UNDEFINED_VALUE || fin == UNDEFINED_VALUE) {
            // Only the equatorial pairs, whose geodesic has a mirror image.
            EXPECT_EQ(ini, fin);
            EXPECT_TRUE(p.lat1 == 0 && p.lat2 == 0) << p.lat1 << " " << p.lat2;
            ++undefinedTracks;
            continue;
        }
        // Where Vincenty's iteration converged this close to the antipode its
        // tracks are good to a few 1e-8 degrees (shown to 0.1).
        EXPECT_LE(TrackDiff(ini, Track360(azi1)), 1e-6) << ini << " " << azi1;
        EXPECT_LE(TrackDiff(fin, Track360(azi2)), 1e-6) << fin << " " << azi2;
    }
    EXPECT_EQ(count, 2000);
    EXPECT_GT(undefinedTracks, 0);
}

// Without the fallback about one pair in five of these showed "ND".
TEST_F(GeodesyReference, SomeNearlyAntipodalPairsNeedTheFallback) {
    std::mt19937 gen(20261218);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180), off(-2, 2);
    int notVincenty = 0;
    for (int i = 0; i < 500; ++i) {
        const double lat1 = lat(gen), lon1 = lon(gen);
        const double lat2 = std::fmax(-90, std::fmin(90, -lat1 + off(gen)));
        const double lon2 = std::remainder(lon1 + 180 + off(gen), 360.0);
        double dist, ini, fin, s12, azi1, azi2;
        GetSpheroidTrackDist(lat1, lat2, lon1, lon2, dist, ini, fin);
        // GeographicLib's own figures, exactly: the pair was handed to it.
        wgs.Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        if (dist == s12 / M_PER_NM) ++notVincenty;
    }
    EXPECT_GT(notVincenty, 25);
}
