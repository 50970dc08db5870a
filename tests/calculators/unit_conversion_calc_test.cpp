#include "calculators/unit_conversion_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cli/cli.h"
#include "core/inputspec.h"

using namespace tirvolo;

namespace {

int Type(const std::string& name) {
    const auto names = UnitTypeNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << "no unit type " << name;
    return 0;
}

int UnitIndex(int type, const std::string& name) {
    const auto units = UnitsOfType(type);
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no unit " << name;
    return 0;
}

struct ConversionCase {
    const char* type;
    const char* from;
    const char* to;
    const char* value;
    const char* expected;
};

class ConversionExamples : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionExamples, ShowsTheResult) {
    const ConversionCase& c = GetParam();
    const int type = Type(c.type);
    const ConversionOutput out =
        CalculateConversion(type, UnitIndex(type, c.from), UnitIndex(type, c.to), c.value, ".");
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.result, c.expected);
}

// Expected values worked out by hand from the unit definitions (1 kt = 1852
// m/h, 1 ft = 0.3048 m, 1 inHg = 33.86389 hPa) and the six-place format.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionExamples,
    ::testing::Values(ConversionCase{"Speed", "kt", "km/h", "1", "1.852"},
                      ConversionCase{"Length-Distance", "ft", "m", "100", "30.48"},
                      ConversionCase{"Pressure", "inHg", "hPa", "1", "33.8639"},
                      ConversionCase{"Temperature", "°C", "°F", "100", "212"},
                      ConversionCase{"Temperature", "°F", "°C", "-40", "-40"},
                      ConversionCase{"Temperature", "°K", "°C", "0", "-273.15"},
                      ConversionCase{"Temperature", "°C", "°K", "-273.15", "0"},
                      ConversionCase{"Temperature", "°K", "°F", "0", "-459.67"},
                      ConversionCase{"Temperature", "°F", "°K", "32", "273.15"},
                      ConversionCase{"Length-Distance", "nm", "m", "1", "1852"},
                      ConversionCase{"Length-Distance", "m", "m", "123.456", "123.456"},
                      ConversionCase{"Speed", "kt", "kt", "-0.5", "-0.5"},
                      ConversionCase{"Weight", "lb", "kg", "1", "0.45359"},
                      ConversionCase{"Angles", "rad", "deg", "1", "57.2958"},
                      ConversionCase{"Acceleration", "g-unit", "ft/s2", "1", "32.174"},
                      ConversionCase{"Area", "m2", "in2", "1", "1550"},
                      ConversionCase{"Pressure", "hPa", "hPa", "0", "0"},
                      ConversionCase{"Speed", "km/h", "kt", "0", "0"},
                      // Whole parts of 6 and 7 characters: no decimals, no separator.
                      ConversionCase{"Length-Distance", "km", "m", "123.4567", "123457"},
                      ConversionCase{"Length-Distance", "km", "m", "-12.3456", "-12346"},
                      ConversionCase{"Length-Distance", "km", "m", "1234.567", "1234567"},
                      // Very small and very large results.
                      ConversionCase{"Length-Distance", "m", "km", "0.01", "1.00 E-5"},
                      ConversionCase{"Length-Distance", "km", "m", "99999.99", "99999990"},
                      ConversionCase{"Length-Distance", "nm", "m", "99999999", "1.85 E+11"},
                      ConversionCase{"Length-Distance", "m", "km", "0.0995", "0.0001"}));

TEST(ConversionFormat, SixDigitWholePartHasNoSeparator) {
    // A whole part of six characters leaves no decimals: "0", never "0." (which
    // would be a separator without digits).
    EXPECT_EQ(FormatConversionResult(123456.7, "."), "123457");
    EXPECT_EQ(FormatConversionResult(-12345.6, "."), "-12346");
    EXPECT_EQ(FormatConversionResult(100000, ","), "100000");
    EXPECT_EQ(FormatConversionResult(12345.6, ","), "12345,6");
}

TEST(ConversionFormat, RangeLimitsOfTheFixedForm) {
    EXPECT_EQ(FormatConversionResult(9.95e-5, "."), "0.0001");
    EXPECT_EQ(FormatConversionResult(9.9e-5, "."), "9.90 E-5");
    EXPECT_EQ(FormatConversionResult(99999999.4, "."), "99999999");
    EXPECT_EQ(FormatConversionResult(99999999.5, "."), "1.00 E+8");
    EXPECT_EQ(FormatConversionResult(-2.5e9, "."), "-2.50 E+9");
}

TEST(ConversionFormat, FuelThroughItsDensity) {
    // 1 USG of AVGAS is 3.785411784 L, one pound is 0.628805944186 L.
    const int avgas = Type("Fuel (AVGAS)");
    EXPECT_NEAR(ConvertUnits(avgas, 0, 2, 1), 3.785411784 / 0.628805944186, 1e-12);
    EXPECT_EQ(CalculateConversion(avgas, 0, 2, "1", ".").result, "6.02");
}

TEST(ConversionInput, ValueBoxRefusesWhatItCannotHold) {
    EXPECT_FALSE(CalculateConversion(0, 0, 1, "", ".").calculated);
    EXPECT_FALSE(CalculateConversion(0, 0, 1, "-", ".").calculated);
    EXPECT_FALSE(CalculateConversion(0, 0, 1, "5.", ".").calculated);
    EXPECT_TRUE(CalculateConversion(0, 0, 1, "99999999", ".").calculated);
    EXPECT_TRUE(CalculateConversion(0, 0, 1, "-99999999", ".").calculated);
    EXPECT_FALSE(CalculateConversion(0, 0, 5, "1", ".").calculated);  // no such unit
}

TEST(UnitTables, SpeedsInMetresPerHour) {
    const int speed = Type("Speed");
    EXPECT_DOUBLE_EQ(ConvertUnits(speed, UnitIndex(speed, "m/s"), UnitIndex(speed, "km/h"), 1), 3.6);
    EXPECT_DOUBLE_EQ(ConvertUnits(speed, UnitIndex(speed, "ft/s"), UnitIndex(speed, "m/s"), 1), 0.3048);
}

TEST(UnitTables, TwelveTypesEachWithItsBaseUnit) {
    ASSERT_EQ(UnitTypeNames().size(), 12u);
    for (int t = 0; t < kUnitTypeCount; ++t) {
        const auto units = UnitsOfType(t);
        ASSERT_GE(units.size(), 2u) << t;
        // Temperatures convert by formula; speeds are in metres per hour, which
        // the list does not offer.
        if (t == kTemperatureType || t == Type("Speed")) continue;
        bool base = false;
        for (const Unit& u : units) base = base || u.factor == 1;
        EXPECT_TRUE(base) << UnitTypeNames()[static_cast<size_t>(t)];
    }
}

// ---- Angles ---------------------------------------------------------------

struct AngleCase {
    int form;
    std::array<const char*, 3> boxes;
    const char* d;
    const char* dm;
    const char* dms;
};

class AngleExamples : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleExamples, AllThreeForms) {
    const AngleCase& c = GetParam();
    const AngleOutput out = CalculateAngle(c.form, {c.boxes[0], c.boxes[1], c.boxes[2]}, ".");
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.texts.d, c.d);
    EXPECT_EQ(out.texts.dm, c.dm);
    EXPECT_EQ(out.texts.dms, c.dms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleExamples,
    ::testing::Values(AngleCase{kAngleD, {"12.5", "", ""}, "12.50000000", "12 30.000000", "12 30 0.0000"},
                      AngleCase{kAngleDMS, {"10", "30", "36"}, "10.51000000", "10 30.600000", "10 30 36.0000"},
                      AngleCase{kAngleDMS, {"10", "", ""}, "10.00000000", "10 0.000000", "10 0 0.0000"},
                      AngleCase{kAngleD, {"1.2", "", ""}, "1.20000000", "1 12.000000", "1 12 0.0000"},
                      AngleCase{kAngleD, {"0.29", "", ""}, "0.29000000", "0 17.400000", "0 17 24.0000"},
                      AngleCase{kAngleDM, {"45", "59.999999", ""}, "45.99999998", "45 59.999999", "45 59 59.9999"},
                      AngleCase{kAngleDMS, {"179", "59", "59.99"}, "179.99999722", "179 59.999833", "179 59 59.9900"},
                      AngleCase{kAngleD, {"180", "", ""}, "180.00000000", "180 0.000000", "180 0 0.0000"},
                      AngleCase{kAngleD, {"0", "", ""}, "0.00000000", "0 0.000000", "0 0 0.0000"}));

// Decimal degrees with two decimals, 0.00 to 10.99: the minutes and seconds
// are rounded before they are split, so neither ever shows 60.
TEST(AngleFormat, NeverSixtyMinutesOrSeconds) {
    for (int hundredths = 0; hundredths < 1100; ++hundredths) {
        const double d = hundredths / 100.0;
        const AngleTexts t = FormatAngle(d, ".");
        // Expected, from whole hundredths of a degree: 36 seconds each.
        const int seconds = hundredths * 36;
        const int deg = seconds / 3600, min = seconds / 60 % 60, sec = seconds % 60;
        EXPECT_EQ(t.dms, std::to_string(deg) + " " + std::to_string(min) + " " + std::to_string(sec) + ".0000")
            << d;
        const int centiMinutes = hundredths * 60;  // minutes x 100
        char dm[32];
        std::snprintf(dm, sizeof dm, "%d %d.%02d0000", centiMinutes / 6000, centiMinutes % 6000 / 100,
                      centiMinutes % 100);
        EXPECT_EQ(t.dm, dm) << d;
    }
}

TEST(AngleFormat, CarriesIntoTheDegrees) {
    EXPECT_EQ(FormatAngle(12.99999999, ".").dms, "13 0 0.0000");
    EXPECT_EQ(FormatAngle(12.9999999999, ".").dm, "13 0.000000");
    EXPECT_EQ(FormatAngle(12.25, ",").dm, "12 15,000000");
}

TEST(AngleInputs, RangesPerForm) {
    // Degrees 181 or minutes 60 in D-M-S form: no results.
    EXPECT_FALSE(CalculateAngle(kAngleDMS, {"181", "", ""}, ".").calculated);
    EXPECT_FALSE(CalculateAngle(kAngleDMS, {"10", "60", ""}, ".").calculated);
    EXPECT_FALSE(CalculateAngle(kAngleDMS, {"10", "0", "60"}, ".").calculated);
    EXPECT_TRUE(CalculateAngle(kAngleDMS, {"10", "0", "59.99"}, ".").calculated);
    EXPECT_FALSE(CalculateAngle(kAngleDM, {"10", "60", ""}, ".").calculated);
    EXPECT_FALSE(CalculateAngle(kAngleD, {"", "", ""}, ".").calculated);
    EXPECT_FALSE(CalculateAngle(kAngleD, {"180.01", "", ""}, ".").calculated);
    // Hidden boxes are ignored.
    EXPECT_TRUE(CalculateAngle(kAngleD, {"10", "99", "99"}, ".").calculated);
    const auto d = AngleInputs(kAngleD);
    EXPECT_EQ(d[0].toolTip, "Decimal degrees (0 to 180)");
    EXPECT_EQ(d[0].maxLength, 14);
    EXPECT_EQ(d[1].maxLength, 0);
    const auto dms = AngleInputs(kAngleDMS);
    EXPECT_EQ(dms[2].toolTip, "Decimal seconds (0 to 60)");
    EXPECT_EQ(dms[2].max, 59.99);
}

TEST(AngleCaptions, TheTwoOtherForms) {
    const AngleOutput dm = CalculateAngle(kAngleDM, {"10", "30", ""}, ".");
    EXPECT_EQ(dm.caption1, "D");
    EXPECT_EQ(dm.caption2, "D-M-S");
    EXPECT_EQ(dm.dc1, "10.50000000");
    EXPECT_EQ(dm.dc2, "10 30 0.0000");
}

// ---- Command line ---------------------------------------------------------

std::string Cli(const std::vector<std::string>& args, int expectStatus = 0) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), expectStatus) << err.str();
    return expectStatus == 0 ? out.str() : err.str();
}

TEST(ConvertCommand, ExamplesAndNamesInAnyCase) {
    EXPECT_EQ(Cli({"convert", "--type", "speed", "--from", "KT", "--to", "km/h", "1"}), "To (km/h): 1.852\n");
    EXPECT_EQ(Cli({"convert", "--type", "Temperature", "--from", "F", "--to", "°c", "-40"}), "To (°C): -40\n");
    EXPECT_EQ(Cli({"convert", "--type", "pressure", "--from", "inhg", "--to", "hpa", "1", "--json"}),
              "{\"result\":33.8639}\n");
}

TEST(ConvertCommand, RefusesWhatTheWindowCannotTake) {
    EXPECT_NE(Cli({"convert", "--type", "nope", "--from", "kt", "--to", "kt", "1"}, 2).find("--type must be"),
              std::string::npos);
    EXPECT_NE(Cli({"convert", "--type", "speed", "--from", "mph", "--to", "kt", "1"}, 2).find("kt, km/h, ft/s, m/s"),
              std::string::npos);
    Cli({"convert", "--type", "speed", "--from", "kt", "--to", "kt", "123456789"}, 2);
    Cli({"convert", "--type", "speed", "--from", "kt", "--to", "kt", "1,5"}, 2);
    Cli({"convert", "--type", "speed", "--from", "kt", "--to", "kt"}, 2);
}

TEST(ConvertCommand, ListsTypesAndUnits) {
    const std::string list = Cli({"convert", "--list"});
    EXPECT_NE(list.find("Fuel (JetA1): USG, L, lb, kg\n"), std::string::npos);
    EXPECT_NE(list.find("Temperature: °C, °F, °K\n"), std::string::npos);
}

TEST(AngleCommand, ThreeForms) {
    EXPECT_EQ(Cli({"angle", "--d", "1.2"}), "D: 1.20000000\nD-M: 1 12.000000\nD-M-S: 1 12 0.0000\n");
    EXPECT_EQ(Cli({"angle", "--dms", "10", "30", "36", "--json"}),
              "{\"d\":10.51,\"dm\":\"10 30.600000\",\"dms\":\"10 30 36.0000\"}\n");
    EXPECT_EQ(Cli({"angle", "--dm", "12", "30"}), "D: 12.50000000\nD-M: 12 30.000000\nD-M-S: 12 30 0.0000\n");
    EXPECT_EQ(Cli({"angle", "--dms", "10"}), "D: 10.00000000\nD-M: 10 0.000000\nD-M-S: 10 0 0.0000\n");
    Cli({"angle", "--dms", "181", "0", "0"}, 2);
    Cli({"angle", "--dms", "10", "60", "0"}, 2);
    Cli({"angle", "--d", "1", "--dm", "1", "2"}, 2);
    Cli({"angle"}, 2);
}

}  // namespace
