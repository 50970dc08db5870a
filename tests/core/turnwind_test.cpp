#include "core/turnwind.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"

using namespace tirvolo;

namespace {

struct TurnCase {
    double tas;
    int choice;
    bool standardRate;
    double rate, bank, radius;  // expected, deg/s, deg, m
};

const TurnCase kTurnCases[] = {
    // Below the limit: the aimed rate is flown.
    {100, 2, true, 3, 15.359, 982.5},
    {100, 0, false, 1.5, 7.820, 1965.0},
    {400, 2, false, 1.5, 28.782, 7860.1},  // half rate at 400 kt needs 28.8 deg, below 30
    // Above the limit: the limit is flown and the rate drops.
    {400, 1, true, 1.2733, 25, 9259.8},
    {200, 0, true, 1.9877, 20, 2965.9},
    // No limit: any bank the aimed rate needs.
    {400, 3, true, 3, 47.692, 3930.1},
    {400, -1, true, 3, 47.692, 3930.1},
    {1500, 7, true, 3, 76.357, 14737.7},
};

class TurnData : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnData, RateBankAndRadius) {
    const auto& c = GetParam();
    double rate = -1, bank = -1, radius = -1;
    GetTurnData(c.tas, c.choice, c.standardRate, rate, bank, radius);
    EXPECT_NEAR(rate, c.rate, 1e-4 * c.rate);
    EXPECT_NEAR(bank, c.bank, 1e-3);
    EXPECT_NEAR(radius, c.radius, 1e-4 * c.radius);

    // Whatever branch was taken the turn is coordinated: R = V^2 / (g tan bank)
    // and rate = V / R.
    double v = c.tas * 1852 / 3600;
    EXPECT_NEAR(radius, v * v / (9.80665 * std::tan(bank * DEG_TO_RAD)), 1e-6 * radius);
    EXPECT_NEAR(rate * DEG_TO_RAD, v / radius, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnData, testing::ValuesIn(kTurnCases));

TEST(TurnData, LimitIsExactlyTheChosenBank) {
    const double limits[] = {20, 25, 30};
    for (int choice = 0; choice < 3; ++choice) {
        double rate = 0, bank = 0, radius = 0;
        GetTurnData(1000, choice, true, rate, bank, radius);
        EXPECT_DOUBLE_EQ(bank, limits[choice]);
        EXPECT_LT(rate, 3);
    }
}

constexpr double kUntouched = -12345;

struct WindCase {
    const char* name;
    double tas, track, windSpeed, windDirection;
    bool failed;
    bool written;
    double wca, groundSpeed;
};

const WindCase kWindCases[] = {
    {"NoWind", 100, 90, 0, 0, false, true, 0, 100},
    {"FromTheRight", 100, 360, 20, 90, false, true, 11.537, 97.980},
    {"FromTheLeft", 100, 0, 20, 270, false, true, -11.537, 97.980},
    {"RightQuarterHeadwind", 120, 45, 30, 90, false, true, 10.182, 96.897},
    {"Headwind", 100, 180, 30, 180, false, true, 0, 70},
    {"Tailwind", 100, 180, 30, 0, false, true, 0, 130},
    {"OnTheNoseAtTas", 100, 270, 100, 270, true, true, 0, 0},
    {"TailwindAtTas", 100, 270, 100, 90, false, true, 0, 200},
    {"StrongerThanTas", 100, 0, 100.5, 180, true, false, 0, 0},
    {"StrongerThanTasAnyDirection", 50, 10, 100, 100, true, false, 0, 0},
    // |s| > 1 with the first test passed is reachable only with negative speeds.
    {"CrossComponentBeyondTas", -10, 0, -20, 90, true, false, 0, 0},
};

class WindCorrection : public testing::TestWithParam<WindCase> {};

TEST_P(WindCorrection, SolvesTheTriangle) {
    const auto& c = GetParam();
    double wca = kUntouched, gs = kUntouched;
    bool failed = !c.failed;
    GetWindCorrection(c.tas, c.track, c.windSpeed, c.windDirection, wca, gs, failed);
    EXPECT_EQ(failed, c.failed);
    if (c.written) {
        EXPECT_NEAR(wca, c.wca, 1e-3);
        EXPECT_NEAR(gs, c.groundSpeed, 1e-3);
    } else {
        EXPECT_EQ(wca, kUntouched);
        EXPECT_EQ(gs, kUntouched);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindCorrection, testing::ValuesIn(kWindCases),
                         [](const testing::TestParamInfo<WindCase>& info) { return std::string(info.param.name); });

TEST(WindCorrection, HeadingHoldsTheTrack) {
    // Flying heading track + WCA at TAS, plus the wind vector, must point along
    // the track with the returned ground speed.
    for (double track = 0; track < 360; track += 37) {
        for (double wd = 0; wd < 360; wd += 29) {
            double wca = 0, gs = 0;
            bool failed = true;
            GetWindCorrection(150, track, 60, wd, wca, gs, failed);
            ASSERT_FALSE(failed);
            double hdg = (track + wca) * DEG_TO_RAD;
            double towards = (wd + 180) * DEG_TO_RAD;
            double north = 150 * std::cos(hdg) + 60 * std::cos(towards);
            double east = 150 * std::sin(hdg) + 60 * std::sin(towards);
            double t = track * DEG_TO_RAD;
            EXPECT_NEAR(north, gs * std::cos(t), 1e-9) << track << " " << wd;
            EXPECT_NEAR(east, gs * std::sin(t), 1e-9) << track << " " << wd;
            bool fromRight = std::sin((wd - track) * DEG_TO_RAD) > 0;
            if (std::fabs(std::sin((wd - track) * DEG_TO_RAD)) > 1e-9) {
                EXPECT_EQ(wca > 0, fromRight) << track << " " << wd;
            }
        }
    }
}

}  // namespace
