#include "calculators/speed_calc.h"

#include <gtest/gtest.h>

#include <string>

using namespace tirvolo;

namespace {

using Results = std::array<std::string, 6>;

SpeedInput Speed(int mode, const char* speed, const char* fl, int deltaIsa = 0, int units = 0,
                 const char* decSep = ".") {
    SpeedInput in;
    in.inputMode = mode;
    in.speedText = speed;
    in.flightLevelText = fl;
    in.deltaIsa = deltaIsa;
    in.unitSystem = units;
    in.decSep = decSep;
    return in;
}

struct SpeedCase {
    const char* name;
    SpeedInput in;
    Results expected;  // CAS, TAS, Mach, EAS, TAT, q
};

}  // namespace

class SpeedCalcTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedCalcTest, ShowsTheResults) {
    const auto& c = GetParam();
    const SpeedOutput out = CalculateSpeed(c.in);
    ASSERT_TRUE(out.calculated);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out.dataR[i], c.expected[i]) << "dataR(" << i << ")";
}

// Expected texts worked out independently with gamma = 1.4, R = 287.05287 and
// the exact subsonic and Rayleigh pitot relations, not from this code.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedCalcTest,
    ::testing::Values(
        SpeedCase{"Cas280Fl350", Speed(0, "280", "350"),
                  {"280", "473", "0.821", "264", "-24.8", "11259"}},
        SpeedCase{"Cas280Fl350Us", Speed(0, "280", "350", 0, 1),
                  {"280", "473", "0.821", "264", "-12.7", "235.2"}},
        // The deviation changes TAS and TAT; pressure, Mach, EAS and q stay.
        SpeedCase{"Cas280Fl350Plus20", Speed(0, "280", "350", 20),
                  {"280", "495", "0.821", "264", "-2.1", "11259"}},
        SpeedCase{"Fl0CasIsTasIsEas", Speed(0, "250", "0"),
                  {"250", "250", "0.378", "250", "23.2", "10131"}},
        SpeedCase{"Fl0TasMode", Speed(1, "300", "0"),
                  {"300", "300", "0.454", "300", "26.9", "14589"}},
        SpeedCase{"Fl0MachMode", Speed(2, "0.5", "0"),
                  {"331", "331", "0.500", "331", "29.4", "17732"}},
        SpeedCase{"Mach1IsNotEas", Speed(2, "1", "350"),
                  {"350", "576", "1.000", "NA", "-10.6", "16690"}},
        SpeedCase{"Mach2Fl400", Speed(2, "2", "400"),
                  {"651", "1147", "2.000", "NA", "116.8", "52511"}},
        SpeedCase{"Mach3Fl250", Speed(2, "3.0", "250"),
                  {"1252", "1806", "3.000", "NA", "395.0", "236886"}},
        SpeedCase{"Mach3Fl250Us", Speed(2, "3", "250", 0, 1),
                  {"1252", "1806", "3.000", "NA", "743.0", "4947.5"}},
        SpeedCase{"MachComma", Speed(2, "0,5", "0", 0, 0, ","),
                  {"331", "331", "0,500", "331", "29,4", "17732"}},
        SpeedCase{"TasSupersonicCold", Speed(1, "1500", "100", -30),
                  {"1387", "1500", "2.493", "NA", "261.5", "303244"}},
        SpeedCase{"ZeroSpeed", Speed(0, "0", "350"),
                  {"0", "0", "0.000", "0", "-54.3", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpeedAcceptCase {
    int mode;
    const char* speed;
    const char* fl;
    const char* decSep;
    bool accepted;
};

class SpeedCalcInputTest : public ::testing::TestWithParam<SpeedAcceptCase> {};

TEST_P(SpeedCalcInputTest, AcceptsOnlyTheWindowsRanges) {
    const auto& c = GetParam();
    SpeedInput in = Speed(c.mode, c.speed, c.fl, 0, 0, c.decSep);
    const SpeedOutput out = CalculateSpeed(in);
    EXPECT_EQ(out.calculated, c.accepted) << c.mode << " '" << c.speed << "' FL '" << c.fl << "'";
    if (!out.calculated) {
        for (const auto& r : out.dataR) EXPECT_EQ(r, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SpeedCalcInputTest,
    ::testing::Values(SpeedAcceptCase{2, "3", "350", ".", true},
                      SpeedAcceptCase{2, "3.0", "350", ".", true},
                      SpeedAcceptCase{2, "3.00", "350", ".", true},
                      SpeedAcceptCase{2, "3.001", "350", ".", false},
                      SpeedAcceptCase{2, "0", "0", ".", true},
                      SpeedAcceptCase{2, "2.", "350", ".", false},
                      SpeedAcceptCase{2, "0.785", "350", ",", false},
                      SpeedAcceptCase{2, "0,785", "350", ",", true},
                      SpeedAcceptCase{0, "1500", "650", ".", true},
                      SpeedAcceptCase{0, "1501", "350", ".", false},
                      SpeedAcceptCase{1, "1500", "350", ".", true},
                      SpeedAcceptCase{1, "1501", "350", ".", false},
                      SpeedAcceptCase{0, "280.5", "350", ".", false},
                      SpeedAcceptCase{0, "-1", "350", ".", false},
                      SpeedAcceptCase{0, "", "350", ".", false},
                      SpeedAcceptCase{0, "280", "", ".", false},
                      SpeedAcceptCase{0, "280", "651", ".", false},
                      SpeedAcceptCase{0, "280", "-1", ".", false},
                      SpeedAcceptCase{0, "280", "0", ".", true}));

// At FL 0 in standard conditions CAS, TAS and EAS agree for every subsonic
// speed, whichever speed is given.
TEST(SpeedCalc, SeaLevelSpeedsAgree) {
    for (int mode : {0, 1}) {
        for (int v = 0; v <= 660; v += 30) {
            const SpeedOutput out = CalculateSpeed(Speed(mode, std::to_string(v).c_str(), "0"));
            ASSERT_TRUE(out.calculated);
            EXPECT_EQ(out.dataR[0], std::to_string(v)) << mode << " " << v;
            EXPECT_EQ(out.dataR[1], std::to_string(v)) << mode << " " << v;
            EXPECT_EQ(out.dataR[3], std::to_string(v)) << mode << " " << v;
        }
    }
}

// The window's own CAS-from-Mach steps and MachFromCas agree on the shown
// texts, supersonic included.
TEST(SpeedCalc, MachModeAndCasModeAgree) {
    for (const char* fl : {"0", "200", "350", "450", "650"}) {
        for (const char* mach : {"0.3", "0.85", "1.2", "2.5"}) {
            const SpeedOutput fromMach = CalculateSpeed(Speed(2, mach, fl));
            ASSERT_TRUE(fromMach.calculated);
            if (std::stoi(fromMach.dataR[0]) > 1500) continue;  // beyond the CAS box
            const SpeedOutput fromCas = CalculateSpeed(Speed(0, fromMach.dataR[0].c_str(), fl));
            ASSERT_TRUE(fromCas.calculated);
            EXPECT_NEAR(std::stod(fromCas.dataR[2]), std::stod(mach), 0.004) << fl << " " << mach;
        }
    }
}

TEST(SpeedCalc, BoxSpecsAndCaptions) {
    const InputSpec cas = SpeedValueInput(0);
    EXPECT_EQ(cas.caption, "CAS (kts)");
    EXPECT_EQ(cas.toolTip, "Calibrated air speed (0 to 1500 kts)");
    EXPECT_EQ(cas.maxLength, 4);
    EXPECT_EQ(cas.kind, 0);
    EXPECT_FALSE(cas.real);
    EXPECT_EQ(cas.max, 1500);
    const InputSpec tas = SpeedValueInput(1);
    EXPECT_EQ(tas.caption, "TAS (kts)");
    EXPECT_EQ(tas.toolTip, "True air speed (0 to 1500 kts)");
    EXPECT_EQ(tas.maxLength, 4);
    const InputSpec mach = SpeedValueInput(2);
    EXPECT_EQ(mach.caption, "Mach number");
    EXPECT_EQ(mach.toolTip, "Mach number (0 to 3.00)");
    EXPECT_EQ(mach.maxLength, 5);
    EXPECT_EQ(mach.kind, 2);
    EXPECT_TRUE(mach.real);
    EXPECT_EQ(mach.min, 0);
    EXPECT_EQ(mach.max, 3.0);
    const InputSpec fl = FlightLevelInput();
    EXPECT_EQ(fl.toolTip, "Flight level (0 to 650)");
    EXPECT_EQ(fl.maxLength, 3);
    EXPECT_EQ(fl.max, 650);

    const SpeedUnitTexts metric = SpeedUnitCaptions(0);
    EXPECT_EQ(metric.tatCaption, "TAT (°C)");
    EXPECT_EQ(metric.qCaption, "q (Pa)");
    EXPECT_EQ(metric.tatToolTip, "Total air temperature (°C)");
    EXPECT_EQ(metric.qToolTip, "Dynamic pressure (Pa)");
    const SpeedUnitTexts us = SpeedUnitCaptions(1);
    EXPECT_EQ(us.tatCaption, "TAT (°F)");
    EXPECT_EQ(us.qCaption, "q (lb/ft2)");
    EXPECT_EQ(us.tatToolTip, "Total air temperature (°F)");
    EXPECT_EQ(us.qToolTip, "Dynamic pressure (lb/ft2)");
}
