#include "core/coordinate_inputs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tirvolo;

namespace {

const PointInputs kPoint = MakePointInputs(0, true, "Origin latitude", "Origin longitude", "from");
const PointInputs kNoSeconds = MakePointInputs(0, false, "Latitude", "Longitude");

TEST(CoordinateBoxes, IndexesToolTipsAndRanges) {
    EXPECT_EQ(kPoint.lat.parts[0].index, 0);
    EXPECT_EQ(kPoint.lat.parts[2].index, 2);
    EXPECT_EQ(kPoint.lon.parts[0].index, 3);
    EXPECT_EQ(kPoint.lon.parts[2].index, 5);
    EXPECT_EQ(kPoint.lat.parts[0].toolTip, "Origin latitude degrees (0 to 89)");
    EXPECT_EQ(kPoint.lat.parts[1].toolTip, "Origin latitude minutes (0 to 59)");
    EXPECT_EQ(kPoint.lat.parts[2].toolTip, "Origin latitude seconds (0 to 59.99)");
    EXPECT_EQ(kPoint.lon.parts[0].toolTip, "Origin longitude degrees (0 to 179)");
    EXPECT_EQ(kPoint.lat.parts[0].maxLength, 2);
    EXPECT_EQ(kPoint.lon.parts[0].maxLength, 3);
    EXPECT_EQ(kPoint.lat.parts[2].maxLength, 5);
    EXPECT_EQ(kPoint.lat.parts[2].kind, kKindDecimal);
    EXPECT_EQ(kPoint.lat.parts[1].kind, kKindDigits);
    EXPECT_FALSE(kPoint.lat.parts[0].mayBeEmpty);
    EXPECT_TRUE(kPoint.lat.parts[1].mayBeEmpty);
    EXPECT_TRUE(kPoint.lat.parts[2].mayBeEmpty);
    EXPECT_TRUE(kPoint.lat.parts[2].real);
    EXPECT_EQ(kPoint.lon.parts[0].max, 179);
    EXPECT_EQ(kNoSeconds.lon.parts[0].index, 2);
    EXPECT_EQ(kNoSeconds.lon.parts[1].index, 3);
    EXPECT_EQ(kNoSeconds.lat.parts[0].toolTip, "Latitude degrees (0 to 89)");
}

TEST(CoordinateTexts, ToSignedDegrees) {
    double v = 0;
    ASSERT_TRUE(DegreesFromTexts({false, "48", "51", "29.88"}, ".", v));
    EXPECT_NEAR(v, 48 + 51 / 60.0 + 29.88 / 3600, 1e-12);
    ASSERT_TRUE(DegreesFromTexts({true, "2", "", ""}, ".", v));
    EXPECT_EQ(v, -2.0);
    ASSERT_TRUE(DegreesFromTexts({true, "0", "30", "0,5"}, ",", v));
    EXPECT_NEAR(v, -(0.5 + 0.5 / 3600), 1e-12);
    EXPECT_FALSE(DegreesFromTexts({false, "", "", ""}, ".", v));
}

TEST(CoordinateTexts, FromTenthsOfArcSecond) {
    // 48 43 30.5 N = (48 * 3600 + 43 * 60 + 30.5) * 10
    const std::int32_t t = (48 * 3600 + 43 * 60) * 10 + 305;
    CoordinateTexts with = TextsFromTenths(t, true, ".");
    EXPECT_FALSE(with.negative);
    EXPECT_EQ(with.degrees, "48");
    EXPECT_EQ(with.minutes, "43");
    EXPECT_EQ(with.seconds, "30.5");
    EXPECT_EQ(TextsFromTenths(t, true, ",").seconds, "30,5");
    CoordinateTexts without = TextsFromTenths(t, false, ".");
    EXPECT_EQ(without.degrees, "48");
    EXPECT_EQ(without.minutes, "44");
    EXPECT_EQ(without.seconds, "");
    // 89 59 30 without seconds: 90 0, which the degree box refuses.
    CoordinateTexts pole = TextsFromTenths((89 * 3600 + 59 * 60 + 30) * 10, false, ".");
    EXPECT_EQ(pole.degrees, "90");
    EXPECT_EQ(pole.minutes, "0");
    EXPECT_FALSE(CoordinateTextsAcceptable(kNoSeconds.lat, pole, "."));
    CoordinateTexts west = TextsFromTenths(-(2 * 3600 + 21 * 60 + 3) * 10, true, ".");
    EXPECT_TRUE(west.negative);
    EXPECT_EQ(west.degrees, "2");
    EXPECT_EQ(west.minutes, "21");
    EXPECT_EQ(west.seconds, "3.0");
    CoordinateTexts zero = TextsFromTenths(0, true, ".");
    EXPECT_FALSE(zero.negative);
    EXPECT_EQ(zero.seconds, "0.0");
}

TEST(CoordinateTexts, FromDegreesRoundsToTenths) {
    CoordinateTexts t = TextsFromDegrees(48.858300, true, ".");
    EXPECT_EQ(t.degrees, "48");
    EXPECT_EQ(t.minutes, "51");
    EXPECT_EQ(t.seconds, "29.9");
    EXPECT_TRUE(CoordinateTextsAcceptable(kPoint.lat, t, "."));
    EXPECT_TRUE(TextsFromDegrees(-0.5, true, ".").negative);
}

struct ParseCase {
    const char* text;
    bool longitude;
    bool seconds;
    bool ok;
    double degrees;
};

class CoordinateParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CoordinateParse, CommandLineForm) {
    const ParseCase& c = GetParam();
    const PointInputs& p = c.seconds ? kPoint : kNoSeconds;
    const CoordinateBoxes& boxes = c.longitude ? p.lon : p.lat;
    CoordinateTexts t;
    std::string error;
    ASSERT_EQ(ParseCoordinateText(boxes, c.text, t, error), c.ok) << c.text << ": " << error;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    double v = 0;
    ASSERT_TRUE(DegreesFromTexts(t, ".", v));
    EXPECT_NEAR(v, c.degrees, 1e-12) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CoordinateParse,
    ::testing::Values(ParseCase{"N48:51:29.88", false, true, true, 48 + 51 / 60.0 + 29.88 / 3600},
                      ParseCase{"E002:21:03", true, true, true, 2 + 21 / 60.0 + 3 / 3600.0},
                      ParseCase{"W179:59:59.99", true, true, true, -(179 + 59 / 60.0 + 59.99 / 3600)},
                      ParseCase{"s10", false, true, true, -10},
                      ParseCase{"N48:51", false, false, true, 48.85},
                      ParseCase{"N48::30", false, true, true, 48 + 30 / 3600.0},
                      ParseCase{"N90:00:00", false, true, false, 0},
                      ParseCase{"N48:60", false, true, false, 0},
                      ParseCase{"N48:51:60", false, true, false, 0},
                      ParseCase{"N48:51:29.88", false, false, false, 0},
                      ParseCase{"E180", true, true, false, 0},
                      ParseCase{"E0002", true, true, false, 0},
                      ParseCase{"E002", false, true, false, 0},
                      ParseCase{"N", false, true, false, 0},
                      ParseCase{"48:51", false, true, false, 0},
                      ParseCase{"N-1", false, true, false, 0},
                      ParseCase{"N48:51:29,88", false, true, false, 0},
                      ParseCase{"N1:2:3:4", false, true, false, 0},
                      ParseCase{"", false, true, false, 0}));

TEST(PointParse, LatCommaLon) {
    CoordinateTexts lat, lon;
    std::string error;
    ASSERT_TRUE(ParsePointText(kPoint, "N45:00:00,W000:30", lat, lon, error)) << error;
    EXPECT_EQ(lat.degrees, "45");
    EXPECT_TRUE(lon.negative);
    EXPECT_EQ(lon.minutes, "30");
    EXPECT_FALSE(ParsePointText(kPoint, "N45:00:00", lat, lon, error));
    EXPECT_FALSE(ParsePointText(kPoint, "E002:00:00,N45:00:00", lat, lon, error));
}

TEST(AutomaticVariation, ParisIn2005) {
    // About -1.23 (IGRF-10) and -1.21 (WMM2005) at 48.85 N 2.35 E.
    EXPECT_NEAR(AutomaticMagVar(48.85, 2.35, {2005, 1, 1}, 0), -1.23, 0.01);
    EXPECT_NEAR(AutomaticMagVar(48.85, 2.35, {2005, 1, 1}, 1), -1.21, 0.01);
}

TEST(AutomaticVariation, LatitudesNearThePoleAreTakenAs89Degrees59) {
    const double at8959 = GetMagVar(1.57050543858, 0.3, 0, {2007, 1, 1}, 1);
    EXPECT_NEAR(AutomaticMagVar(89.0 + 59.5 / 60, 0.3 * 57.29577951308238, {2007, 1, 1}, 1), at8959, 1e-9);
    EXPECT_TRUE(std::isfinite(AutomaticMagVar(90, 10, {2007, 1, 1}, 0)));
    EXPECT_TRUE(std::isfinite(AutomaticMagVar(-90, 10, {2007, 1, 1}, 0)));
}

}  // namespace
