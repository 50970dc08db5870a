#include "calculators/wind_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using namespace tirvolo;

namespace {

WindInputs Wind(int mode, const char* a, const char* b, const char* c, const char* d) {
    WindInputs in;
    in.mode = mode;
    in.texts = {a, b, c, d};
    return in;
}

struct WindCase {
    const char* name;
    WindInputs in;
    std::array<std::string, 4> dataR;  // dataR(1..4)
    std::string error;
};

class WindCalcTest : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindCalcTest, ShowsTheResults) {
    const WindCase& c = GetParam();
    const WindOutput out = CalculateWind(c.in);
    ASSERT_TRUE(out.calculated);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.dataR[i], c.dataR[i]) << "dataR(" << i + 1 << ")";
    EXPECT_EQ(out.error, c.error);
}

// Worked by hand: s = sin(wind - track) * W / TAS, WCA = asin s,
// GS = TAS cos(WCA) - W cos(wind - track).
INSTANTIATE_TEST_SUITE_P(Cases, WindCalcTest,
                         ::testing::Values(
                             // s = 0.2: WCA 11.54, GS = 100 * 0.9798 = 97.98.
                             WindCase{"KnownCrossFromRight",
                                      Wind(kWindKnown, "100", "360", "20", "90"),
                                      {"98", "012", "+12", "-2"},
                                      ""},
                             WindCase{"KnownCrossFromLeft",
                                      Wind(kWindKnown, "100", "0", "20", "270"),
                                      {"98", "348", "-12", "-2"},
                                      ""},
                             WindCase{"KnownHeadWind",
                                      Wind(kWindKnown, "150", "90", "30", "90"),
                                      {"120", "090", "0", "-30"},
                                      ""},
                             WindCase{"KnownTailWind",
                                      Wind(kWindKnown, "150", "90", "30", "270"),
                                      {"180", "090", "0", "+30"},
                                      ""},
                             WindCase{"KnownTooStrong",
                                      Wind(kWindKnown, "50", "90", "100", "0"),
                                      {"", "", "", ""},
                                      "Too strong wind for course"},
                             // Wind equal to TAS straight ahead: ground speed 0.
                             WindCase{"KnownStandStill",
                                      Wind(kWindKnown, "100", "90", "100", "90"),
                                      {"", "", "", ""},
                                      "Too strong wind for course"},
                             WindCase{"UnknownCalm",
                                      Wind(kWindUnknown, "100", "100", "90", "90"),
                                      {"0", "090", "0", "0"},
                                      ""},
                             // Heading 10 right of track with GS = TAS: W = 200 sin 5 = 17.43 from
                             // atan2(sin 10, cos 10 - 1) = 95 degrees.
                             WindCase{"UnknownTenDegrees",
                                      Wind(kWindUnknown, "100", "100", "360", "10"),
                                      {"17", "095", "+10", "0"},
                                      ""},
                             WindCase{"UnknownInconsistent",
                                      Wind(kWindUnknown, "100", "100", "10", "200"),
                                      {"", "", "", ""},
                                      "Inconsistent results, check input"},
                             // 150 kt of wind is still shown; more is inconsistent.
                             WindCase{"UnknownTooMuchWind",
                                      Wind(kWindUnknown, "300", "140", "0", "0"),
                                      {"", "", "", ""},
                                      "Inconsistent results, check input"},
                             WindCase{"UnknownHeadWind150",
                                      Wind(kWindUnknown, "300", "150", "0", "0"),
                                      {"150", "000", "0", "-150"},
                                      ""},
                             WindCase{"RunwayFromLeft",
                                      Wind(kWindRunway, "", "270", "20", "240"),
                                      {"-10", "-17", "", ""},
                                      ""},
                             WindCase{"RunwayFromRightBehind",
                                      Wind(kWindRunway, "", "90", "20", "240"),
                                      {"+10", "+17", "", ""},
                                      ""},
                             WindCase{"RunwayNorth360",
                                      Wind(kWindRunway, "", "360", "15", "360"),
                                      {"0", "-15", "", ""},
                                      ""}));

TEST(WindCalc, RunwayModeDoesNotReadTheTasBox) {
    EXPECT_TRUE(CalculateWind(Wind(kWindRunway, "junk", "270", "20", "240")).calculated);
    EXPECT_FALSE(CalculateWind(Wind(kWindKnown, "", "270", "20", "240")).calculated);
    EXPECT_FALSE(CalculateWind(Wind(kWindKnown, "49", "270", "20", "240")).calculated);
}

TEST(WindCalc, LabelsPerMode) {
    EXPECT_EQ(WindInput(kWindKnown, 1).caption, "Route track (°)");
    EXPECT_EQ(WindInput(kWindUnknown, 1).toolTip, "Ground speed (50 to 1500 kts)");
    EXPECT_EQ(WindInput(kWindUnknown, 3).toolTip, "Current heading (0 to 360°)");
    EXPECT_EQ(WindInput(kWindRunway, 1).caption, "Runway heading (°)");
    EXPECT_EQ(WindResultCaptions(kWindRunway).toolTip1, "Crosswind (kts, right is positive)");
    EXPECT_FALSE(WindInputUsed(kWindRunway, 0));
}

// The wind triangle solved independently, as vectors in (east, north):
// ground = air + wind. For a known wind the heading is found by bisection on
// the cross-track component of the ground vector.
struct Vec {
    double e, n;
};
constexpr double kRad = 3.14159265358979323846 / 180;
Vec Dir(double deg, double len) { return {len * std::sin(deg * kRad), len * std::cos(deg * kRad)}; }
double Wrap180(double a) {
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}
double Wrap360(double a) {
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return a;
}
double Number(const std::string& s) { return std::stod(s); }
// Angles compared on the circle: "360" and "000" are the same direction.
double AngleGap(double a, double b) { return std::fabs(Wrap180(a - b)); }

TEST(WindCalc, KnownWindMatchesAnIndependentTriangle) {
    std::mt19937 rng(5);
    int checked = 0;
    for (int n = 0; n < 3000; ++n) {
        const int tas = std::uniform_int_distribution<int>(50, 600)(rng);
        const int track = std::uniform_int_distribution<int>(0, 360)(rng);
        const int speed = std::uniform_int_distribution<int>(0, 150)(rng);
        const int dir = std::uniform_int_distribution<int>(0, 360)(rng);
        const Vec wind = Dir(dir + 180.0, speed);  // blowing towards
        const Vec t = Dir(track, 1), right = Dir(track + 90.0, 1);
        const auto cross = [&](double wca) {
            const Vec air = Dir(track + wca, tas);
            return (air.e + wind.e) * right.e + (air.n + wind.n) * right.n;
        };
        // The heading that cancels the cross component lies within 90 degrees of the track.
        double lo = -90, hi = 90;
        const bool reachable = speed <= tas && cross(lo) <= 0 && cross(hi) >= 0;
        const WindOutput out = CalculateWind(
            Wind(kWindKnown, std::to_string(tas).c_str(), std::to_string(track).c_str(),
                 std::to_string(speed).c_str(), std::to_string(dir).c_str()));
        ASSERT_TRUE(out.calculated);
        if (!reachable) {
            EXPECT_EQ(out.error, "Too strong wind for course")
                << tas << " " << track << " " << speed << " " << dir;
            continue;
        }
        for (int k = 0; k < 200; ++k) {
            const double mid = (lo + hi) / 2;
            (cross(mid) < 0 ? lo : hi) = mid;
        }
        const double wca = (lo + hi) / 2;
        const Vec air = Dir(track + wca, tas);
        const double gs = (air.e + wind.e) * t.e + (air.n + wind.n) * t.n;
        if (gs <= 1e-9) {
            EXPECT_EQ(out.error, "Too strong wind for course");
            continue;
        }
        ASSERT_EQ(out.error, "") << tas << " " << track << " " << speed << " " << dir;
        // Texts are whole numbers: within half a unit, plus a hair for rounding ties.
        EXPECT_NEAR(Number(out.dataR[0]), gs, 0.5 + 1e-6);
        EXPECT_LE(AngleGap(Number(out.dataR[1]), track + wca), 0.5 + 1e-6);
        EXPECT_NEAR(Number(out.dataR[2]), wca, 0.5 + 1e-6);
        EXPECT_NEAR(Number(out.dataR[3]), gs - tas, 0.5 + 1e-6);
        ++checked;
    }
    EXPECT_GT(checked, 2000);
}

TEST(WindCalc, UnknownWindMatchesAnIndependentTriangle) {
    std::mt19937 rng(11);
    int checked = 0;
    for (int n = 0; n < 3000; ++n) {
        const int tas = std::uniform_int_distribution<int>(50, 600)(rng);
        const int gs = std::uniform_int_distribution<int>(std::max(50, tas - 150), tas + 150)(rng);
        const int track = std::uniform_int_distribution<int>(0, 360)(rng);
        const int heading = Wrap360(track + std::uniform_int_distribution<int>(-60, 60)(rng));
        // wind = ground - air; it blows from the opposite direction.
        const Vec ground = Dir(track, gs), air = Dir(heading, tas);
        const Vec wind{ground.e - air.e, ground.n - air.n};
        const double speed = std::hypot(wind.e, wind.n);
        const double from = Wrap360(std::atan2(-wind.e, -wind.n) / kRad);
        const WindOutput out = CalculateWind(
            Wind(kWindUnknown, std::to_string(tas).c_str(), std::to_string(gs).c_str(),
                 std::to_string(track).c_str(), std::to_string(heading).c_str()));
        ASSERT_TRUE(out.calculated);
        if (speed > 150) {
            EXPECT_EQ(out.error, "Inconsistent results, check input");
            continue;
        }
        ASSERT_EQ(out.error, "");
        EXPECT_NEAR(Number(out.dataR[0]), speed, 0.5 + 1e-6);
        if (speed > 0.5) {
            EXPECT_LE(AngleGap(Number(out.dataR[1]), from), 0.5 + 1e-6)
                << tas << " " << gs << " " << track << " " << heading;
        }
        EXPECT_NEAR(Number(out.dataR[2]), Wrap180(heading - track), 0.5 + 1e-6);
        EXPECT_EQ(Number(out.dataR[3]), gs - tas);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
