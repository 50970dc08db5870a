#include "calculators/stall_calc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/cli.h"
#include "core/numtext.h"

using namespace tirvolo;

namespace {

StallInputs Stall(int mode, const char* a, const char* b, const char* altitude, const char* weight,
                  int bank, int units = 0, const char* decSep = ".") {
    StallInputs in;
    in.refMode = mode;
    in.unitSystem = units;
    in.texts = {a, b, altitude, weight};
    in.bank = bank;
    in.decSep = decSep;
    return in;
}

struct StallCase {
    const char* name;
    StallInputs in;
    const char* tas;
    const char* cas;
};

class StallCalcTest : public ::testing::TestWithParam<StallCase> {};

TEST_P(StallCalcTest, ShowsBothSpeeds) {
    const auto& c = GetParam();
    const StallOutput out = CalculateStall(c.in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR[0], c.tas);
    EXPECT_EQ(out.dataR[1], c.cas);
    EXPECT_EQ(out.resultsShown, std::string(c.tas) != "NA");
}

// Beyond the reference cases (at sea level and the MTOW the stall speed is the
// reference one, and 60 degrees of bank multiply it by the square root of 2),
// the values come from a separate computation: lift = weight / cos(bank) at
// the ISA density, and the CAS from the impact pressure by bisection on the
// pitot relation.
INSTANTIATE_TEST_SUITE_P(
    Cases, StallCalcTest,
    ::testing::Values(
        StallCase{"ReferenceSeaLevel", Stall(1, "60000", "120", "0", "60000", 0), "120.0", "120.0"},
        StallCase{"ReferenceBank60", Stall(1, "60000", "120", "0", "60000", 60), "169.7", "169.7"},
        StallCase{"ReferenceHighAndBanked", Stall(1, "70000", "140", "41000", "55000", 45), "304.1",
                  "151.8"},
        StallCase{"AerodynamicSeaLevel", Stall(0, "1.5", "100", "0", "50000", 0), "142.0", "142.0"},
        StallCase{"AerodynamicHigh", Stall(0, "1.5", "100", "35000", "50000", 30), "273.8", "155.9"},
        StallCase{"LightestLargestWing", Stall(0, "2.5", "1000", "0", "500", 0), "3.5", "3.5"},
        StallCase{"ReferenceUs", Stall(1, "132000", "120", "10000", "100000", 20, 1), "125.4",
                  "107.9"},
        StallCase{"AerodynamicUs", Stall(0, "1.6", "1300", "20000", "120000", 15, 1), "181.9",
                  "133.6"},
        StallCase{"AerodynamicComma", Stall(0, "1,5", "100", "35000", "50000", 30, 0, ","), "273,8",
                  "155,9"},
        // Stall at or above Mach 1.
        StallCase{"Supersonic", Stall(0, "0.5", "10", "65000", "700000", 60), "NA", "NA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StallCalc, WeightAboveMtowIsRefused) {
    EXPECT_TRUE(StallWeightAboveMtow(Stall(1, "60000", "120", "0", "60001", 0)));
    EXPECT_FALSE(StallWeightAboveMtow(Stall(1, "60000", "120", "0", "60000", 0)));
    EXPECT_FALSE(CalculateStall(Stall(1, "60000", "120", "0", "60001", 0)).calculated);
    // Only in reference mode, and only when both boxes are acceptable.
    EXPECT_FALSE(StallWeightAboveMtow(Stall(0, "1.5", "100", "0", "60001", 0)));
    EXPECT_FALSE(StallWeightAboveMtow(Stall(1, "400", "120", "0", "60001", 0)));
}

TEST(StallCalc, RefusesWhatTheBoxesRefuse) {
    EXPECT_FALSE(CalculateStall(Stall(0, "2.6", "100", "0", "50000", 0)).calculated);
    EXPECT_FALSE(CalculateStall(Stall(0, "1.5", "9", "0", "50000", 0)).calculated);
    EXPECT_FALSE(CalculateStall(Stall(0, "1.5", "100", "0", "999", 0, 1)).calculated);  // below 1000 lb
    EXPECT_FALSE(CalculateStall(Stall(0, "1.5", "100", "65001", "5000", 0)).calculated);
}

TEST(StallCalc, RangesFollowModeAndUnits) {
    EXPECT_EQ(StallInput(0, kStallReference, 0).toolTip, "Maximum takeoff weight (500 to 700 000 kg)");
    EXPECT_EQ(StallInput(0, kStallReference, 1).max, 1500000);
    EXPECT_EQ(StallInput(0, kStallReference, 0).maxLength, 7);
    EXPECT_EQ(StallInput(0, kStallAerodynamic, 0).maxLength, 5);
    EXPECT_EQ(StallInput(1, kStallAerodynamic, 1).caption, "Wing area (sqft)");
    EXPECT_EQ(StallInput(1, kStallAerodynamic, 1).maxLength, 6);
    EXPECT_EQ(StallInput(1, kStallReference, 1).maxLength, 3);
    EXPECT_EQ(StallInput(3, kStallAerodynamic, 1).toolTip, "Current weight (1000 to 1 500 000 lb)");
}

TEST(StallCalc, EveryCornerOfTheRangesShowsANumberOrNA) {
    for (int units : {0, 1})
        for (int mode : {kStallAerodynamic, kStallReference}) {
            const InputSpec a = StallInput(0, mode, units), b = StallInput(1, mode, units),
                            weight = StallInput(3, mode, units);
            const auto text = [](const InputSpec& s, double v) {
                return s.real ? NumberText(v) : std::to_string(static_cast<long long>(v));
            };
            for (double av : {a.min, a.max})
                for (double bv : {b.min, b.max})
                    for (const char* altitude : {"0", "36089", "65000"})
                        for (double wv : {weight.min, weight.max})
                            for (int bank : {0, 60}) {
                                if (mode == kStallReference && wv > av) continue;
                                StallInputs in = Stall(mode, "", "", altitude, "", bank, units);
                                in.texts[0] = text(a, av);
                                in.texts[1] = text(b, bv);
                                in.texts[3] = text(weight, wv);
                                const StallOutput out = CalculateStall(in);
                                ASSERT_TRUE(out.calculated) << in.texts[0] << " " << in.texts[1];
                                for (const std::string& r : out.dataR)
                                    EXPECT_TRUE(r == "NA" ||
                                                r.find_first_not_of("0123456789.") == std::string::npos)
                                        << r;
                            }
        }
}

std::string Cli(const std::vector<std::string>& args, int& status) {
    std::ostringstream out, err;
    status = RunCli(args, out, err);
    return out.str() + err.str();
}

TEST(StallCli, BothModes) {
    int status = 0;
    EXPECT_EQ(Cli({"stall", "--reference", "--mtow", "60000", "--vs", "120", "--weight", "60000",
                   "--altitude", "0", "--bank", "60"},
                  status),
              "Vs (KTAS): 169.7\nVs (KCAS): 169.7\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Cli({"stall", "--clmax", "1.6", "--wing-area", "1300", "--weight", "120000",
                   "--altitude", "20000", "--bank", "15", "--units", "us", "--json"},
                  status),
              "{\"stall_tas\":181.9,\"stall_cas\":133.6}\n");
}

TEST(StallCli, RefusesMixedModesAndHeavyWeights) {
    int status = 0;
    std::string text = Cli({"stall", "--reference", "--mtow", "60000", "--vs", "120", "--weight",
                            "60001", "--altitude", "0"},
                           status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("--weight must not be above --mtow"), std::string::npos) << text;
    text = Cli({"stall", "--mtow", "60000", "--vs", "120", "--weight", "6000", "--altitude", "0"},
               status);
    EXPECT_EQ(status, 2) << text;
    text = Cli({"stall", "--reference", "--clmax", "1.5", "--vs", "120", "--weight", "6000",
                "--altitude", "0"},
               status);
    EXPECT_EQ(status, 2) << text;
    text = Cli({"stall", "--clmax", "1.5", "--wing-area", "100", "--weight", "6000", "--altitude",
                "0", "--bank", "61"},
               status);
    EXPECT_EQ(status, 2) << text;
}

}  // namespace
