#include "core/airspeed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/atmosphere.h"

using namespace tirvolo;

TEST(Airspeed, SeaLevelSpeedOfSoundIsTheConstant) {
    EXPECT_NEAR(std::sqrt(GAMMA_R * 288.15) * 3600 / 1852, SOUND_SPEED_SL_KTS, 1e-11);
}

TEST(Airspeed, ImpactPressureRatioIsContinuousAtMachOne) {
    const double below = ImpactPressureRatio(std::nextafter(1.0, 0.0));
    const double at = ImpactPressureRatio(1);
    EXPECT_NEAR(at, std::pow(1.2, 3.5) - 1, 1e-12);
    EXPECT_NEAR(below, at, 1e-12);
    EXPECT_NEAR(at, 0.8929292, 1e-7);
    EXPECT_EQ(ImpactPressureRatio(0), 0);
}

struct MachCase {
    double cas;
    double delta;
    double mach;
    double tolerance;
};

class AirspeedMachTest : public ::testing::TestWithParam<MachCase> {};

TEST_P(AirspeedMachTest, MachFromCas) {
    const auto& c = GetParam();
    EXPECT_NEAR(MachFromCas(c.cas, c.delta), c.mach, c.tolerance) << c.cas << " " << c.delta;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirspeedMachTest,
    // CAS equal to the sea-level speed of sound is Mach 1; with the program's
    // rounded constants the exact result is 1 - 1.0e-15, in doubles 1 - 1.2e-15.
    ::testing::Values(MachCase{SOUND_SPEED_SL_KTS, 1, 1, 2e-15},
                      MachCase{0, 1, 0, 0},
                      MachCase{330.739413615812, 1, 0.5, 1e-12},
                      MachCase{800, 1, 1.2094113442, 1e-9},  // supersonic iteration
                      MachCase{1500, 1, 1500 / SOUND_SPEED_SL_KTS, 1e-9}));

// At sea-level pressure the Mach number is CAS over the sea-level speed of
// sound, on both sides of Mach 1.
TEST(Airspeed, MachFromCasAtSeaLevelPressure) {
    for (double cas : {100.0, 600.0, 661.0, 662.0, 700.0, 1000.0, 1500.0})
        EXPECT_NEAR(MachFromCas(cas, 1), cas / SOUND_SPEED_SL_KTS, 1e-8) << cas;
}

// Round trip: the impact pressure of the Mach number found, over the static
// pressure, is the impact pressure of the CAS over sea-level pressure.
TEST(Airspeed, MachFromCasSolvesTheImpactPressure) {
    for (double delta : {1.0, 0.5, 0.2233611, 0.05}) {
        for (double cas : {50.0, 250.0, 400.0, 661.0, 700.0, 800.0, 1200.0, 1500.0}) {
            const double m = MachFromCas(cas, delta);
            const double q0 = ImpactPressureRatio(cas / SOUND_SPEED_SL_KTS);
            EXPECT_NEAR(ImpactPressureRatio(m) * delta / q0, 1, 2e-7) << cas << " " << delta;
        }
    }
}

TEST(Airspeed, MachFromCasEndsOnArgumentsOutsideTheModel) {
    EXPECT_TRUE(std::isnan(MachFromCas(NAN, 1)));
    MachFromCas(300, 0);  // infinite impact pressure ratio: must return
}

TEST(Airspeed, TasEqualsCasAtSeaLevel) {
    for (double cas = 0; cas <= 660; cas += 15) EXPECT_NEAR(TasFromCas(cas, 0, 0), cas, 1e-9) << cas;
}

TEST(Airspeed, TasFromCasAndMachAgree) {
    for (double alt : {0.0, 10000.0, 35000.0, 45000.0}) {
        for (double disa : {-20.0, 0.0, 15.0}) {
            const double h = alt * 0.3048;
            const double m = MachFromCas(250, PressureRatio(h));
            EXPECT_NEAR(TasFromCas(250, alt, disa), TasFromMach(m, alt, disa), 1e-9);
        }
    }
    // The deviation changes the speed of sound only.
    EXPECT_NEAR(TasFromMach(1, 0, 0), SOUND_SPEED_SL_KTS, 1e-11);
    EXPECT_NEAR(TasFromMach(1, 0, 15), SOUND_SPEED_SL_KTS * std::sqrt(303.15 / 288.15), 1e-9);
    EXPECT_NEAR(TasFromMach(0.8, 36089.24, 0), 0.8 * SOUND_SPEED_SL_KTS * std::sqrt(216.65 / 288.15),
                1e-4);
}

struct ChangeoverCase {
    double cas;
    double mach;
    double feet;
    double tolerance;
};

class AirspeedChangeoverTest : public ::testing::TestWithParam<ChangeoverCase> {};

TEST_P(AirspeedChangeoverTest, ChangeoverAltitude) {
    const auto& c = GetParam();
    EXPECT_NEAR(ChangeoverAltitude(c.cas, c.mach), c.feet, c.tolerance) << c.cas << " " << c.mach;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirspeedChangeoverTest,
    ::testing::Values(ChangeoverCase{300, 0.8, 30595, 1}, ChangeoverCase{300, 0.3, -1, 0},
                      ChangeoverCase{100, 3.0, -2, 0}, ChangeoverCase{0, 0.8, -1, 0},
                      ChangeoverCase{300, 0, -1, 0},
                      ChangeoverCase{SOUND_SPEED_SL_KTS, 1, 0, 1e-9}));

// At the changeover altitude, MachFromCas of the CAS gives back the Mach number.
TEST(Airspeed, ChangeoverIsWhereCasGivesTheMach) {
    for (auto [cas, mach] : {std::pair{300.0, 0.8}, {280.0, 0.82}, {320.0, 0.84}, {250.0, 0.78}}) {
        const double ft = ChangeoverAltitude(cas, mach);
        ASSERT_GT(ft, 0);
        EXPECT_NEAR(MachFromCas(cas, PressureRatio(ft * 0.3048)), mach, 1e-9) << cas;
    }
}
