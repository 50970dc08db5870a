#include "core/atmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace tirvolo;

TEST(AtmosphereTables, InitWritesTheStaticValuesAgain) {
    const auto base = LayerBase;
    const auto temp = LayerTemp;
    const auto lapse = LayerLapse;
    const auto press = LayerPressRatio;
    LayerTemp[3] = 0;
    LayerPressRatio[1] = 0;
    LayerBase[7] = 0;
    InitAtmosphereTables();
    EXPECT_EQ(LayerBase, base);
    EXPECT_EQ(LayerTemp, temp);
    EXPECT_EQ(LayerLapse, lapse);
    EXPECT_EQ(LayerPressRatio, press);
    EXPECT_EQ(LayerBase[7], 84852);
    EXPECT_EQ(LayerPressRatio[1], 0.223361105092158);
    EXPECT_EQ(LayerPressRatio[6], 3.90468337334393e-05);
    EXPECT_EQ(LayerLapse[0], -0.0065);
}

// Each layer's base temperature follows from the layer below it, and its
// tabulated pressure ratio is what the layer below gives at its top.
TEST(AtmosphereTables, LayersJoinUp) {
    for (int i = 1; i < kAtmosphereLayers; ++i) {
        const double thick = LayerBase[i] - LayerBase[i - 1];
        EXPECT_NEAR(LayerTemp[i - 1] + LayerLapse[i - 1] * thick, LayerTemp[i], 1e-9) << i;
        std::int16_t below = static_cast<std::int16_t>(i - 1);
        EXPECT_NEAR(PressureRatio(LayerBase[i], below) / LayerPressRatio[i], 1, 1e-13) << i;
    }
}

struct LayerCase {
    double h;
    std::int16_t layer;
};

class LayerIndexTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerIndexTest, FindsTheLayer) {
    EXPECT_EQ(LayerIndex(GetParam().h), GetParam().layer) << GetParam().h;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, LayerIndexTest,
    ::testing::Values(LayerCase{-500, 0}, LayerCase{0, 0}, LayerCase{10999.9, 0},
                      LayerCase{11000, 1}, LayerCase{19999.999, 1}, LayerCase{20000, 2},
                      LayerCase{32000, 3}, LayerCase{46999, 3}, LayerCase{47000, 4},
                      LayerCase{51000, 5}, LayerCase{71000, 6}, LayerCase{84851.9, 6},
                      LayerCase{84852, 7}, LayerCase{1e6, 7}));

struct TemperatureCase {
    double h;
    double celsius;
};

class AtmosphereTemperatureTest : public ::testing::TestWithParam<TemperatureCase> {};

TEST_P(AtmosphereTemperatureTest, StandardTemperature) {
    std::int16_t layer = -1;
    EXPECT_NEAR(IsaTemperature(GetParam().h, layer), GetParam().celsius, 1e-10) << GetParam().h;
    EXPECT_EQ(layer, LayerIndex(GetParam().h));
}

INSTANTIATE_TEST_SUITE_P(
    Profile, AtmosphereTemperatureTest,
    ::testing::Values(TemperatureCase{0, 15}, TemperatureCase{-500, 18.25},
                      TemperatureCase{5000, -17.5}, TemperatureCase{11000, -56.5},
                      TemperatureCase{15000, -56.5}, TemperatureCase{20000, -56.5},
                      TemperatureCase{32000, -44.5}, TemperatureCase{47000, -2.5},
                      TemperatureCase{51000, -2.5}, TemperatureCase{71000, -58.5},
                      TemperatureCase{84851.9, -86.2038}));

TEST(Atmosphere, LayerArgumentIsUsedAsGiven) {
    // Layer 0's gradient carried above 11000 m, on purpose.
    std::int16_t layer = 0;
    EXPECT_NEAR(IsaTemperature(12000, layer), 15 - 78, 1e-10);
    EXPECT_EQ(layer, 0);
    layer = 1;
    EXPECT_EQ(PressureRatio(11000, layer), LayerPressRatio[1]);
    EXPECT_EQ(layer, 1);
    layer = -1;
    PressureRatio(33000, layer);
    EXPECT_EQ(layer, 3);
}

TEST(Atmosphere, NoLayerDataGivesNaN) {
    std::int16_t layer = 7;
    EXPECT_TRUE(std::isnan(IsaTemperature(84852, layer)));
    EXPECT_TRUE(std::isnan(PressureRatio(84852, layer)));
    layer = -1;
    EXPECT_TRUE(std::isnan(PressureRatio(90000, layer)));
    EXPECT_EQ(layer, 7);
}

TEST(Atmosphere, PressureRatioIsContinuousAtEveryBase) {
    for (int i = 1; i < kAtmosphereLayers; ++i) {
        std::int16_t below = static_cast<std::int16_t>(i - 1);
        std::int16_t above = static_cast<std::int16_t>(i);
        const double h = LayerBase[i];
        const double fromBelow = PressureRatio(h, below);
        const double fromAbove = PressureRatio(h, above);
        EXPECT_NEAR(fromBelow / fromAbove, 1, 1e-13) << h;
        EXPECT_EQ(fromAbove, LayerPressRatio[i]) << h;
    }
    std::int16_t layer0 = 0;
    EXPECT_NEAR(PressureRatio(11000, layer0), 0.223361105092158, 1e-15);
}

struct PressureCase {
    double h;
    double delta;
};

class AtmospherePressureTest : public ::testing::TestWithParam<PressureCase> {};

// Reference ratios worked out independently, to 17 digits, from g0 = 9.80665,
// M0 = 0.0289644 and R* = 8.31432 through the 1976 layer structure.
TEST_P(AtmospherePressureTest, MatchesIndependentReference) {
    EXPECT_NEAR(PressureRatio(GetParam().h) / GetParam().delta, 1, 1e-12) << GetParam().h;
}

INSTANTIATE_TEST_SUITE_P(Profile, AtmospherePressureTest,
                         ::testing::Values(PressureCase{0, 1},
                                           PressureCase{-500, 1.0607205201288763},
                                           PressureCase{5000, 0.53313508121156747},
                                           PressureCase{15000, 0.11887067221735216},
                                           PressureCase{25000, 0.024781873705922475},
                                           PressureCase{40000, 0.0027389247867056641},
                                           PressureCase{49000, 0.00085035585309212064},
                                           PressureCase{60000, 0.00020048616885938729},
                                           PressureCase{80000, 8.7468986340753439e-6},
                                           PressureCase{84851, 3.685682993604018e-6}));

struct PressureAltitudeCase {
    double delta;
    double feet;
    double tolerance;
};

class AtmospherePressureAltitudeTest : public ::testing::TestWithParam<PressureAltitudeCase> {};

TEST_P(AtmospherePressureAltitudeTest, InvertsThePressureRatio) {
    const auto& c = GetParam();
    EXPECT_NEAR(PressureAltitude(c.delta), c.feet, c.tolerance) << c.delta;
}

INSTANTIATE_TEST_SUITE_P(
    Inverse, AtmospherePressureAltitudeTest,
    ::testing::Values(PressureAltitudeCase{1, 0, 0},
                      PressureAltitudeCase{0.223361105092158, 36089.24, 0.005},
                      PressureAltitudeCase{0.0540329501078488, 20000 / 0.3048, 1e-6},
                      // just either side of the 11000 m switch
                      PressureAltitudeCase{0.2233611, 36089.24, 0.01},
                      PressureAltitudeCase{0.2233612, 36089.24, 0.01}));

TEST(Atmosphere, PressureAltitudeRoundTrip) {
    for (double h : {-500.0, 0.1, 1000.0, 5000.0, 10999.0, 11000.0, 15000.0, 19999.0}) {
        EXPECT_NEAR(PressureAltitude(PressureRatio(h)) * 0.3048, h, 1e-6) << h;
    }
}

TEST(Atmosphere, DensityAltitudeRoundTrip) {
    for (double h : {-500.0, 0.0, 3000.0, 10999.0, 11000.0, 18000.0}) {
        const double t = IsaTemperature(h) + 273.15;
        const double sigma = PressureRatio(h) * 288.15 / t;
        EXPECT_NEAR(DensityAltitude(sigma), h, 1e-6) << h;
    }
    EXPECT_EQ(DensityAltitude(1), 0);
    EXPECT_NEAR(DensityAltitude(0.297075940144498), 11000, 1e-9);
}

TEST(Atmosphere, GeometricGeopotentialRoundTrip) {
    for (double z : {-500.0, 0.0, 1.0, 11000.0, 50000.0, 85999.0, 86000.0}) {
        EXPECT_NEAR(GeopotentialToGeometric(GeometricToGeopotential(z)), z, 1e-8) << z;
        EXPECT_NEAR(GeometricToGeopotential(GeopotentialToGeometric(z)), z, 1e-8) << z;
    }
    // r z / (r + z)
    EXPECT_NEAR(GeometricToGeopotential(85999), 84851.07, 0.005);
    EXPECT_NEAR(GeometricToGeopotential(86000), 6356766.0 * 86000 / (6356766.0 + 86000), 1e-8);
    EXPECT_NEAR(GeopotentialToGeometric(84852), 6356766.0 * 84852 / (6356766.0 - 84852), 1e-8);
    EXPECT_EQ(GeometricToGeopotential(0), 0);
}

TEST(Atmosphere, OneMinusExpIsContinuousAtTheSeriesLimit) {
    for (double x : {0.01, -0.01}) {
        const double series = OneMinusExp(x);
        const double direct = OneMinusExp(std::nextafter(x, 2 * x));  // just outside: 1 - e^x
        EXPECT_NEAR(series, direct, 1e-15) << x;
        EXPECT_NEAR(series, -std::expm1(x), 1e-16) << x;
    }
    EXPECT_EQ(OneMinusExp(0), 0);
    // no cancellation for tiny x: 1 - e^x = -x (1 + x/2 + ...)
    EXPECT_NEAR(OneMinusExp(1e-12), -std::expm1(1e-12), 1e-28);
    EXPECT_NEAR(OneMinusExp(-3e-9), -std::expm1(-3e-9), 1e-24);
    EXPECT_NEAR(OneMinusExp(1), 1 - std::exp(1.0), 0);
}

TEST(Atmosphere, TemperatureScales) {
    struct {
        double c, f;
    } cases[] = {{0, 32}, {100, 212}, {-40, -40}, {15, 59}, {-56.5, -69.7}};
    for (auto c : cases) {
        EXPECT_NEAR(CelsiusToFahrenheit(c.c), c.f, 1e-12);
        EXPECT_NEAR(FahrenheitToCelsius(c.f), c.c, 1e-12);
    }
}
