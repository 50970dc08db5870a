#include "calculators/atmosphere_calc.h"

#include <gtest/gtest.h>

#include <string>

using namespace tirvolo;

namespace {

using Results = std::array<std::string, 7>;

struct AtmosphereCase {
    const char* name;
    AtmosphereInput in;
    Results expected;
};

AtmosphereInput Alt(const char* text, int altUnits, int altType) {
    AtmosphereInput in;
    in.altitudeText = text;
    in.altUnits = altUnits;
    in.altType = altType;
    return in;
}

AtmosphereInput With(AtmosphereInput in, auto change) {
    change(in);
    return in;
}

const Results kSeaLevel = {"15.0", "1013.250", "1.224999", "1225.1",
                           "1.0000000", "1.0000000", "1.0000000"};
const Results k11000 = {"-56.5", "226.321", "0.363918", "1062.3",
                        "0.7518653", "0.2233611", "0.2970759"};

}  // namespace

class AtmosphereCalcTest : public ::testing::TestWithParam<AtmosphereCase> {};

TEST_P(AtmosphereCalcTest, ShowsTheResults) {
    const auto& c = GetParam();
    const AtmosphereOutput out = CalculateAtmosphere(c.in);
    ASSERT_TRUE(out.calculated);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(out.dataR[i], c.expected[i]) << "dataR(" << i << ")";
}

// Expected texts worked out independently from the 1976 standard's physical
// constants (g0, M0, R*, gamma), not from this code; densities use the
// window's sea-level density 1.22499915588771 kg/m3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtmosphereCalcTest,
    ::testing::Values(
        AtmosphereCase{"SeaLevelFeet", Alt("0", 0, 0), kSeaLevel},
        AtmosphereCase{"SeaLevelMetresGeopotential", Alt("0", 1, 1), kSeaLevel},
        AtmosphereCase{"Geopotential11000m", Alt("11000", 1, 1), k11000},
        // 36089.24 ft is 11000 m: the whole number 36089 lies 0.07 m below it.
        AtmosphereCase{"Feet36089Geopotential", Alt("36089", 0, 1),
                       {"-56.5", "226.323", "0.363921", "1062.3", "0.7518670", "0.2233637",
                        "0.2970787"}},
        AtmosphereCase{"Geometric11000mIsLower", Alt("11000", 1, 0),
                       {"-56.4", "227.000", "0.364802", "1062.6", "0.7522940", "0.2240312",
                        "0.2977974"}},
        AtmosphereCase{"BelowSeaLevel", Alt("-450", 1, 1),
                       {"17.9", "1068.490", "1.278802", "1231.3", "1.0101510", "1.0545174",
                        "1.0439206"}},
        AtmosphereCase{"TopOfTheModelGeopotential", Alt("84852", 1, 1),
                       {"-86.2", "0.004", "0.000007", "986.7", "0.6487801", "0.0000037",
                        "0.0000057"}},
        AtmosphereCase{"Comma", With(Alt("11000", 1, 1), [](auto& in) { in.decSep = ","; }),
                       {"-56,5", "226,321", "0,363918", "1062,3", "0,7518653", "0,2233611",
                        "0,2970759"}},
        AtmosphereCase{"UsUnits", With(Alt("0", 0, 0), [](auto& in) { in.unitSystem = 1; }),
                       {"59.0", "29.9213", "0.0023769", "661.5", "1.0000000", "1.0000000",
                        "1.0000000"}},
        AtmosphereCase{"UsUnits11000m", With(Alt("11000", 1, 1), [](auto& in) { in.unitSystem = 1; }),
                       {"-69.7", "6.6832", "0.0007061", "573.6", "0.7518653", "0.2233611",
                        "0.2970759"}},
        // 1013.25 is exactly halfway under "0.0000E+0" and goes to the even 1.0132.
        AtmosphereCase{"Scientific", With(Alt("0", 0, 0), [](auto& in) { in.scientific = true; }),
                       {"15.0", "1.0132E+3", "1.2250E+0", "1225.1", "1.0000E+0", "1.0000E+0",
                        "1.0000E+0"}},
        AtmosphereCase{"ScientificUs11000m",
                       With(Alt("11000", 1, 1), [](auto& in) { in.scientific = true; in.unitSystem = 1; }),
                       {"-69.7", "6.6832E+0", "7.0612E-4", "573.6", "7.5187E-1", "2.2336E-1",
                        "2.9708E-1"}},
        // Non-standard atmosphere: the ratios follow the deviated temperature
        // and the scaled pressure.
        AtmosphereCase{"DeltaIsaPlus15",
                       With(Alt("0", 0, 0), [](auto& in) { in.nonStandard = true; in.deltaIsa = 15; }),
                       {"30.0", "1013.250", "1.164386", "1256.5", "1.0520562", "1.0000000",
                        "0.9505195"}},
        AtmosphereCase{"DeviationIgnoredWhenNotTicked",
                       With(Alt("0", 0, 0), [](auto& in) { in.deltaIsa = 15; in.mslp = 30; }),
                       kSeaLevel},
        AtmosphereCase{"MslpPlusOneMetric",
                       With(Alt("0", 0, 0), [](auto& in) { in.nonStandard = true; in.mslp = 1; }),
                       {"15.0", "1014.000", "1.225906", "1225.1", "1.0000000", "1.0007402",
                        "1.0007402"}},
        AtmosphereCase{"MslpStdIs101325",
                       With(Alt("0", 0, 0), [](auto& in) { in.nonStandard = true; in.mslp = 0; }),
                       kSeaLevel},
        AtmosphereCase{"MslpUs3000",
                       With(Alt("0", 0, 0), [](auto& in) { in.nonStandard = true; in.mslp = 8; in.unitSystem = 1; }),
                       {"59.0", "30.0000", "0.0023831", "661.5", "1.0000000", "1.0026318",
                        "1.0026318"}},
        AtmosphereCase{"MslpMetricLowest",
                       With(Alt("11000", 1, 1), [](auto& in) { in.nonStandard = true; in.mslp = -143; }),
                       {"-56.5", "194.324", "0.312468", "1062.3", "0.7518653", "0.1917830",
                        "0.2550763"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lowest MSLP in metric is 870 hPa: every result scales by 870 / 1013.25.
TEST(AtmosphereCalc, MslpScalesPressureAndDensity) {
    AtmosphereInput in = Alt("5000", 1, 1);
    const AtmosphereOutput std = CalculateAtmosphere(in);
    in.nonStandard = true;
    in.mslp = -143;
    in.scientific = true;
    const AtmosphereOutput low = CalculateAtmosphere(in);
    in.nonStandard = false;
    const AtmosphereOutput stdSci = CalculateAtmosphere(in);
    ASSERT_TRUE(std.calculated && low.calculated && stdSci.calculated);
    EXPECT_EQ(std.dataR[0], low.dataR[0]);
    EXPECT_EQ(std.dataR[3], low.dataR[3]);
    EXPECT_NEAR(std::stod(low.dataR[1]) / std::stod(stdSci.dataR[1]), 870 / 1013.25, 1e-4);
    EXPECT_NEAR(std::stod(low.dataR[6]) / std::stod(stdSci.dataR[6]), 870 / 1013.25, 1e-4);
}

struct AcceptCase {
    const char* text;
    int altUnits;
    int altType;
    bool accepted;
};

class AtmosphereAltitudeRangeTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AtmosphereAltitudeRangeTest, AcceptsOnlyTheWindowsRange) {
    const auto& c = GetParam();
    const AtmosphereOutput out = CalculateAtmosphere(Alt(c.text, c.altUnits, c.altType));
    EXPECT_EQ(out.calculated, c.accepted) << c.text << " " << c.altUnits << c.altType;
    for (const auto& r : out.dataR) {
        if (out.calculated) {
            EXPECT_FALSE(r.empty());
            EXPECT_EQ(r.find_first_not_of("-0123456789."), std::string::npos) << r;
        } else {
            EXPECT_EQ(r, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AtmosphereAltitudeRangeTest,
    ::testing::Values(AcceptCase{"85999", 1, 0, true}, AcceptCase{"86000", 1, 0, false},
                      AcceptCase{"84852", 1, 1, true}, AcceptCase{"84853", 1, 1, false},
                      AcceptCase{"-500", 1, 0, true}, AcceptCase{"-501", 1, 1, false},
                      AcceptCase{"282150", 0, 0, true}, AcceptCase{"282151", 0, 0, false},
                      AcceptCase{"278385", 0, 1, true}, AcceptCase{"278386", 0, 1, false},
                      AcceptCase{"-1500", 0, 0, true}, AcceptCase{"-1501", 0, 1, false},
                      // feet range, metres meaning: the number is not converted
                      AcceptCase{"100000", 1, 0, false}, AcceptCase{"100000", 0, 0, true},
                      AcceptCase{"", 0, 0, false}, AcceptCase{"-", 0, 0, false},
                      AcceptCase{"1.5", 1, 0, false}, AcceptCase{"+5", 1, 0, false},
                      AcceptCase{"12a", 1, 0, false}, AcceptCase{"-0", 1, 0, true}));

TEST(AtmosphereCalc, AltitudeSpecs) {
    struct {
        int units, type;
        struct { int min, max; } range;
        const char* caption;
        const char* toolTip;
    } cases[] = {
        {1, 0, {-500, 85999}, "Altitude (m)", "Geometric altitude (-500 to 85999 m)"},
        {1, 1, {-500, 84852}, "Altitude (m)", "Geopotential altitude (-500 to 84852 m)"},
        {0, 0, {-1500, 282150}, "Altitude (ft)", "Geometric altitude (-1500 to 282150 ft)"},
        {0, 1, {-1500, 278385}, "Altitude (ft)", "Geopotential altitude (-1500 to 278385 ft)"},
    };
    for (const auto& c : cases) {
        const InputSpec s = AtmosphereAltitudeInput(c.units, c.type);
        EXPECT_EQ(s.min, c.range.min);
        EXPECT_EQ(s.max, c.range.max);
        EXPECT_EQ(s.caption, c.caption);
        EXPECT_EQ(s.toolTip, c.toolTip);
        EXPECT_EQ(s.maxLength, 6);
        EXPECT_EQ(s.kind, kKindSignedDigits);
        EXPECT_FALSE(s.real);
    }
}

TEST(AtmosphereCalc, UnitCaptionsAndMslpRange) {
    const AtmosphereCaptions metric = AtmosphereUnitCaptions(0);
    EXPECT_EQ(metric.results, (std::array<std::string, 4>{"Temperature (°C)", "Pressure (hPa)",
                                                         "Density (kg/m3)", "Sound (km/h)"}));
    EXPECT_EQ(metric.mslp, "MSLP (hPa)");
    const AtmosphereCaptions us = AtmosphereUnitCaptions(1);
    EXPECT_EQ(us.results, (std::array<std::string, 4>{"Temperature (°F)", "Pressure (inHg)",
                                                     "Density (sl/ft3)", "Sound (kts)"}));
    EXPECT_EQ(us.mslp, "MSLP (inHg)");
    EXPECT_EQ(MslpScroll(0).min, -143);
    EXPECT_EQ(MslpScroll(0).max, 71);
    EXPECT_EQ(MslpScroll(1).min, -423);
    EXPECT_EQ(MslpScroll(1).max, 209);
}

TEST(AtmosphereCalc, Masks) {
    using M = std::array<std::string, 7>;
    EXPECT_EQ(AtmosphereMasks(0, false),
              (M{"0.0", "0.000", "0.000000", "0.0", "0.0000000", "0.0000000", "0.0000000"}));
    EXPECT_EQ(AtmosphereMasks(1, false),
              (M{"0.0", "0.0000", "0.0000000", "0.0", "0.0000000", "0.0000000", "0.0000000"}));
    const M sci{"0.0", "0.0000E+0", "0.0000E+0", "0.0", "0.0000E+0", "0.0000E+0", "0.0000E+0"};
    EXPECT_EQ(AtmosphereMasks(0, true), sci);
    EXPECT_EQ(AtmosphereMasks(1, true), sci);
}

struct ReadoutCase {
    int value;
    int unitSystem;
    const char* decSep;
    const char* text;
};

class AtmosphereMslpReadoutTest : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(AtmosphereMslpReadoutTest, Readout) {
    const auto& c = GetParam();
    EXPECT_EQ(MslpReadout(c.value, c.unitSystem, c.decSep), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AtmosphereMslpReadoutTest,
    ::testing::Values(ReadoutCase{0, 0, ".", "Std"}, ReadoutCase{0, 1, ".", "Std"},
                      ReadoutCase{1, 0, ".", "1014"}, ReadoutCase{-143, 0, ".", "870"},
                      ReadoutCase{71, 0, ".", "1084"}, ReadoutCase{-423, 1, ".", "25.69"},
                      ReadoutCase{209, 1, ".", "32.01"}, ReadoutCase{8, 1, ".", "30.00"},
                      ReadoutCase{8, 1, ",", "30,00"}, ReadoutCase{-2, 1, ".", "29.90"},
                      ReadoutCase{1, 1, ".", "29.93"}));
