#include "core/numtext.h"

#include <gtest/gtest.h>

using namespace tirvolo;

struct MaskCase {
    double value;
    const char* mask;
    const char* dot;    // text with "." as separator
    const char* comma;  // text with "," as separator
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, WritesValueAsMaskSays) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(FormatMask(c.value, c.mask, "."), c.dot) << c.value << " " << c.mask;
    EXPECT_EQ(FormatMask(c.value, c.mask, ","), c.comma) << c.value << " " << c.mask;
}

INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTest,
    ::testing::Values(
        MaskCase{7, "000", "007", "007"},
        MaskCase{1234, "000", "1234", "1234"},
        MaskCase{2.5, "0.00", "2.50", "2,50"},
        MaskCase{2.5, "0.##", "2.5", "2,5"},
        MaskCase{2, "0.##", "2", "2"},
        MaskCase{2.004, "0.##", "2", "2"},
        MaskCase{2.506, "0.##", "2.51", "2,51"},
        MaskCase{15.0, "0.0", "15.0", "15,0"},
        MaskCase{-56.5, "0.0", "-56.5", "-56,5"},
        MaskCase{-0.04, "0.0", "0.0", "0,0"},      // no minus before an all-zero text
        MaskCase{-0.06, "0.0", "-0.1", "-0,1"},
        MaskCase{1013.25, "0.000", "1013.250", "1013,250"},
        MaskCase{1.22499915588771, "0.0000E+0", "1.2250E+0", "1,2250E+0"},
        MaskCase{0.00109456, "0.0000E+0", "1.0946E-3", "1,0946E-3"},
        MaskCase{123456.0, "0.0000E+0", "1.2346E+5", "1,2346E+5"},
        MaskCase{9.99996, "0.0000E+0", "1.0000E+1", "1,0000E+1"},  // mantissa carry
        MaskCase{0, "0.0000E+0", "0.0000E+0", "0,0000E+0"},
        MaskCase{-2.5e-12, "0.0000E+0", "-2.5000E-12", "-2,5000E-12"},
        MaskCase{1.5, "0.00 E+##", "1.50 E+0", "1,50 E+0"},     // zero exponent under "##"
        MaskCase{1.5e7, "0.00 E+##", "1.50 E+7", "1,50 E+7"},
        MaskCase{1.5e-17, "0.00 E+##", "1.50 E-17", "1,50 E-17"},
        MaskCase{1.5e7, "0.00E+00", "1.50E+07", "1,50E+07"},
        MaskCase{48, "00", "48", "48"},
        MaskCase{5, "00\xC2\xB0", "05\xC2\xB0", "05\xC2\xB0"},  // literal suffix copied
        MaskCase{2.5, "0", "2", "2"},      // exact half: to the even neighbour
        MaskCase{3.5, "0", "4", "4"},
        MaskCase{-2.5, "0", "-2", "-2"},
        MaskCase{0.125, "0.00", "0.12", "0,12"},
        MaskCase{0.375, "0.00", "0.38", "0,38"},
        MaskCase{2.675, "0.00", "2.67", "2,67"},   // 2.675 is stored just below the half
        MaskCase{11259.4, "0", "11259", "11259"}));

TEST(RoundHalfEven, HalvesGoToEven) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(1438.5), 1438);
    EXPECT_EQ(RoundHalfEven(1439.5), 1440);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(-2.6), -3);
}

TEST(SignedText, PlusOnlyBeforePositive) {
    EXPECT_EQ(SignedText(5), "+5");
    EXPECT_EQ(SignedText(0), "0");
    EXPECT_EQ(SignedText(-3), "-3");
}

TEST(ParseText, IntegersAreStrict) {
    std::int32_t v = 0;
    EXPECT_TRUE(ParseIntText("-1500", v));
    EXPECT_EQ(v, -1500);
    EXPECT_TRUE(ParseIntText("007", v));
    EXPECT_EQ(v, 7);
    for (const char* bad : {"", "-", "1-", "1.5", " 5", "5 ", "abc", "--5", "99999999999"})
        EXPECT_FALSE(ParseIntText(bad, v)) << bad;
    EXPECT_TRUE(ParseIntText("2147483647", v));
    EXPECT_FALSE(ParseIntText("2147483648", v));
}

TEST(ParseText, RealsUseTheGivenSeparator) {
    double v = 0;
    EXPECT_TRUE(ParseRealText("2,5", ",", v));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_FALSE(ParseRealText("2.5", ",", v));
    EXPECT_TRUE(ParseRealText("2.5", ".", v));
    EXPECT_TRUE(ParseRealText("-0.25", ".", v));
    EXPECT_DOUBLE_EQ(v, -0.25);
    EXPECT_TRUE(ParseRealText(",5", ",", v));
    EXPECT_DOUBLE_EQ(v, 0.5);
    for (const char* bad : {"", "-", ",", "1,2,3", "1e5", "x", "1,-2"})
        EXPECT_FALSE(ParseRealText(bad, ",", v)) << bad;
}

TEST(NumberText, ShortestWithSeparator) {
    EXPECT_EQ(NumberText(2.5, ","), "2,5");
    EXPECT_EQ(NumberText(30000, "."), "30000");
}

TEST(Acceptance, BoxRules) {
    EXPECT_TRUE(IntTextAcceptable("", true, 0, 10));
    EXPECT_FALSE(IntTextAcceptable("", false, 0, 10));
    EXPECT_FALSE(IntTextAcceptable("-", false, -10, 10));
    EXPECT_FALSE(IntTextAcceptable("-5", false, 0, 10));
    EXPECT_FALSE(IntTextAcceptable("-0", false, 0, 10));
    EXPECT_TRUE(IntTextAcceptable("-10", false, -10, 10));
    EXPECT_TRUE(IntTextAcceptable("10", false, -10, 10));
    EXPECT_FALSE(IntTextAcceptable("11", false, -10, 10));
    EXPECT_FALSE(RealTextAcceptable("12,", ",", false, 0, 100));
    EXPECT_TRUE(RealTextAcceptable("12,5", ",", false, 0, 100));
    EXPECT_TRUE(RealTextAcceptable("3", ".", false, 0, 3.0));
    EXPECT_TRUE(RealTextAcceptable("3.0", ".", false, 0, 3.0));
    EXPECT_FALSE(RealTextAcceptable("3.001", ".", false, 0, 3.0));
    EXPECT_FALSE(RealTextAcceptable("-1.5", ".", false, 0, 3.0));
}
