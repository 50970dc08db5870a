#include "core/angles.h"

#include <gtest/gtest.h>

using namespace tirvolo;

TEST(Angles, ConstantsAreTheProgramsOwn) {
    EXPECT_EQ(PI_VALUE, 3.14159265358979);
    EXPECT_NE(PI_VALUE, 3.141592653589793);
    EXPECT_EQ(PI_VALUE * 2, 6.28318530717958);
    EXPECT_EQ(DEG_TO_RAD, 0.017453292519943278);
    EXPECT_EQ(RAD_TO_DEG, 57.29577951308238);
}

TEST(Angles, Atan2Quadrants) {
    EXPECT_EQ(Atan2(0, 0), 0);
    EXPECT_EQ(Atan2(0, -1), PI_VALUE);
    EXPECT_GT(Atan2(-0.0001, -1), -PI_VALUE);
    EXPECT_LT(Atan2(-0.0001, -1), -PI_VALUE + 0.001);
    EXPECT_EQ(Atan2(1, 0), PI_VALUE / 2);
    EXPECT_EQ(Atan2(-1, 0), -PI_VALUE / 2);
    EXPECT_NEAR(Atan2(1, 1), PI_VALUE / 4, 1e-15);
    EXPECT_NEAR(Atan2(1, -1), 3 * PI_VALUE / 4, 1e-14);
}

TEST(Angles, ArcSinAndArcCosClamp) {
    EXPECT_EQ(ArcSin(1.0000000001), PI_VALUE / 2);
    EXPECT_EQ(ArcSin(-1), -PI_VALUE / 2);
    EXPECT_NEAR(ArcSin(0.5), PI_VALUE / 6, 1e-14);
    EXPECT_EQ(ArcCos(-1.0000001), PI_VALUE);
    EXPECT_EQ(ArcCos(1.0000001), 0);
    EXPECT_NEAR(ArcCos(-1), PI_VALUE, 1e-15);
    EXPECT_NEAR(ArcCos(0), PI_VALUE / 2, 1e-14);  // 2 atan(1) is the full-precision value
    EXPECT_EQ(ArcCos(1), 0);
    EXPECT_NEAR(ArcCos(0.5), PI_VALUE / 3, 1e-14);
    EXPECT_NEAR(ArcCos(-0.5), 2 * PI_VALUE / 3, 1e-14);
}

TEST(Angles, ModuloFollowsTheDivisorsSign) {
    EXPECT_EQ(Modulo(370, 360), 10);
    EXPECT_EQ(Modulo(-10, 360), 350);
    EXPECT_EQ(Modulo(-30, 360), 330);
    EXPECT_EQ(Modulo(10, -360), -350);
}

TEST(Angles, Norm360MakesOneCorrection) {
    EXPECT_EQ(Norm360(360), 0);
    EXPECT_EQ(Norm360(359.5), 359.5);
    EXPECT_EQ(Norm360(-360), 0);
    EXPECT_EQ(Norm360(720), 360);
    EXPECT_EQ(Norm360(-400), -40);
    EXPECT_EQ(Norm360(800), 440);
}
