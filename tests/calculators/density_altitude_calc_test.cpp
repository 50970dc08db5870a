#include "calculators/density_altitude_calc.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/cli.h"

using namespace tirvolo;

namespace {

struct DensityCase {
    const char* name;
    const char* altitude;
    const char* altimeter;
    const char* temperature;
    const char* dewPoint;
    int units;
    std::array<std::string, 3> expected;  // station pressure, humidity, density altitude
    const char* correctedDewPoint;        // "" when the dew point stays as typed
};

class DensityAltitudeCalcTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityAltitudeCalcTest, ShowsTheResults) {
    const auto& c = GetParam();
    const DensityAltitudeOutput out =
        CalculateDensityAltitude({c.altitude, c.altimeter, c.temperature, c.dewPoint, c.units, "."});
    ASSERT_TRUE(out.calculated);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out.dataR[i], c.expected[i]) << "dataR(" << i << ")";
    EXPECT_EQ(out.dewPointCorrected, *c.correctedDewPoint != 0);
    EXPECT_EQ(out.dewPointText, c.correctedDewPoint);
}

// Values beyond the two examples worked out separately (station pressure from
// the lapse of the pressure root, the saturation polynomial, the moist-air
// density over the standard sea-level density, and the ISA density inverse).
INSTANTIATE_TEST_SUITE_P(
    Cases, DensityAltitudeCalcTest,
    ::testing::Values(
        DensityCase{"SeaLevelSaturated", "0", "1013", "15", "15", 0, {"1013.0", "100%", "226"}, ""},
        DensityCase{"HighHotDry", "5000", "1013", "30", "10", 0, {"842.9", "29%", "7989"}, ""},
        // A dew point above the temperature is taken as the temperature.
        DensityCase{"DewPointAboveTemperature", "0", "1013", "18", "20", 0,
                    {"1013.0", "100%", "625"}, "18"},
        DensityCase{"ColdDry", "2000", "1020", "25", "-10", 0, {"948.5", "9%", "3421"}, ""},
        DensityCase{"LowestColdest", "-1500", "1084", "-75", "-75", 0,
                    {"1143.3", "100%", "-17932"}, ""},
        DensityCase{"HighestHottest", "15000", "870", "55", "55", 0, {"482.5", "100%", "30596"}, ""},
        DensityCase{"UsStandard", "0", "29.92", "59", "50", 1, {"29.920", "72%", "158"}, ""},
        DensityCase{"UsHighHot", "5000", "29.91", "86", "50", 1, {"24.887", "29%", "7993"}, ""},
        DensityCase{"UsLowestColdest", "-1500", "32.01", "-103", "-103", 1,
                    {"33.761", "100%", "-17931"}, ""},
        DensityCase{"UsDewPointAbove", "0", "29.92", "-5", "1", 1, {"29.920", "100%", "-4553"}, "-5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DensityAltitudeCalc, CommaSeparator) {
    const DensityAltitudeOutput out = CalculateDensityAltitude({"5000", "29,91", "86", "50", 1, ","});
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.dataR[0], "24,887");
    EXPECT_EQ(out.dataR[2], "7993");
}

TEST(DensityAltitudeCalc, RefusesWhatTheBoxesRefuse) {
    EXPECT_FALSE(CalculateDensityAltitude({"15001", "1013", "15", "15", 0, "."}).calculated);
    EXPECT_FALSE(CalculateDensityAltitude({"0", "1013", "56", "15", 0, "."}).calculated);
    EXPECT_FALSE(CalculateDensityAltitude({"0", "1013.5", "15", "15", 0, "."}).calculated);
    EXPECT_FALSE(CalculateDensityAltitude({"0", "25.68", "59", "50", 1, "."}).calculated);
    EXPECT_FALSE(CalculateDensityAltitude({"0", "1013", "15", "", 0, "."}).calculated);
}

TEST(DensityAltitudeCalc, NoNumberEverFailsToShowOverTheRanges) {
    for (int units : {0, 1}) {
        const InputSpec alt = DensityAltitudeInput(0, units), q = DensityAltitudeInput(1, units),
                        t = DensityAltitudeInput(2, units);
        const std::string qs[2] = {units ? "25.69" : "870", units ? "32.01" : "1084"};
        for (double a : {alt.min, 0.0, alt.max})
            for (const std::string& qt : qs)
                for (double tt : {t.min, 0.0, t.max})
                    for (double dt : {t.min, t.max}) {
                        const auto whole = [](double v) { return std::to_string(static_cast<int>(v)); };
                        const DensityAltitudeOutput out = CalculateDensityAltitude(
                            {whole(a), qt, whole(tt), whole(dt), units, "."});
                        ASSERT_TRUE(out.calculated);
                        for (const std::string& r : out.dataR)
                            EXPECT_EQ(r.find_first_not_of("-0123456789.%"), std::string::npos) << r;
                    }
    }
}

TEST(DensityAltitudeCalc, UnitSwitchTexts) {
    EXPECT_EQ(DensityUnitSwitchText(1, 1013, 1, "."), "29.91");
    EXPECT_EQ(DensityUnitSwitchText(1, 29.91, 0, "."), "1013");
    EXPECT_EQ(DensityUnitSwitchText(2, 15, 1, "."), "59");
    EXPECT_EQ(DensityUnitSwitchText(3, 10, 1, "."), "50");
    EXPECT_EQ(DensityUnitSwitchText(2, 59, 0, "."), "15");
    EXPECT_EQ(DensityUnitSwitchText(3, 50, 0, "."), "10");
    EXPECT_EQ(DensityUnitSwitchText(1, 870, 1, ","), "25,69");
    EXPECT_EQ(DensityUnitSwitchText(1, 32.01, 0, "."), "1084");
    EXPECT_EQ(DensityUnitSwitchText(2, -75, 1, "."), "-103");
    // Every value of each range lands inside the other unit's range.
    for (int from : {0, 1}) {
        const InputSpec t = DensityAltitudeInput(2, from), other = DensityAltitudeInput(2, 1 - from);
        for (int v = static_cast<int>(t.min); v <= t.max; ++v) {
            const std::string text = DensityUnitSwitchText(2, v, 1 - from, ".");
            EXPECT_TRUE(InputAccepts(other, text, ".")) << v << " -> " << text;
        }
    }
    for (int hpa = 870; hpa <= 1084; ++hpa) {
        const std::string text = DensityUnitSwitchText(1, hpa, 1, ".");
        EXPECT_TRUE(InputAccepts(DensityAltitudeInput(1, 1), text, ".")) << hpa << " -> " << text;
    }
}

std::string Cli(const std::vector<std::string>& args, int& status) {
    std::ostringstream out, err;
    status = RunCli(args, out, err);
    return out.str() + err.str();
}

TEST(DensityAltitudeCli, PrintsTheResults) {
    int status = 0;
    EXPECT_EQ(Cli({"density-altitude", "--altitude", "5000", "--altimeter", "1013", "--temperature",
                   "30", "--dew-point", "10", "--json"},
                  status),
              "{\"station_pressure\":842.9,\"relative_humidity\":29,\"density_altitude\":7989}\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Cli({"density-altitude", "--altitude", "0", "--altimeter", "1013", "--temperature",
                   "18", "--dew-point", "20"},
                  status),
              "Pressure (hPa): 1013.0\nRelative humidity (%): 100\nDensity altitude (ft): 625\n"
              "Dew point (°C): 18\n");
    EXPECT_EQ(Cli({"density-altitude", "--altitude", "0", "--altimeter", "29.92", "--temperature",
                   "59", "--dew-point", "50", "--units", "us"},
                  status),
              "Pressure (inHg): 29.920\nRelative humidity (%): 72\nDensity altitude (ft): 158\n");
}

TEST(DensityAltitudeCli, RangesFollowTheUnits) {
    int status = 0;
    const std::string text = Cli({"density-altitude", "--altitude", "0", "--altimeter", "29.92",
                                  "--temperature", "59", "--dew-point", "50"},
                                 status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(text.find("--altimeter must be a whole number from 870 to 1084"), std::string::npos)
        << text;
    Cli({"density-altitude", "--altitude", "0", "--altimeter", "1013", "--temperature", "-104",
         "--dew-point", "50", "--units", "us"},
        status);
    EXPECT_EQ(status, 2);
}

}  // namespace
