#include "calculators/turn_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tirvolo;

namespace {

TurnInputs Turn(const char* tas, int bank, int rate, int unit = 0, const char* intercept = "",
                const char* distance = "") {
    TurnInputs in;
    in.tasText = tas;
    in.bankChoice = bank;
    in.rateChoice = rate;
    in.radiusUnit = unit;
    in.interceptText = intercept;
    in.distanceText = distance;
    return in;
}

struct TurnCase {
    const char* name;
    TurnInputs in;
    std::array<std::string, 6> dataR;  // bank, rate, radius, anticipation, final distance, g-load
};

class TurnCalcTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnCalcTest, ShowsTheResults) {
    const TurnCase& c = GetParam();
    const TurnOutput out = CalculateTurn(c.in);
    ASSERT_TRUE(out.calculated);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out.dataR[i], c.dataR[i]) << "dataR(" << i << ")";
}

// Worked by hand: V = TAS * 1852 / 3600, tan(bank) = omega V / g, R = V / omega,
// g-load = 1 / cos(bank) = sqrt(1 + (omega V / g)^2) below the limit.
// 120 kt, 3 deg/s: omega V / g = 0.32961, bank 18.24, g 1.0529, R = 1179.1 m.
// Anticipation, intercept 30 at 10 NM: x = tan 15 * 0.6367 * sin 30 / 10 = 0.00853,
// A = 0.49 deg, final distance (sin(29.51) - x) * 10 / 0.5 = 9.68 NM.
// 1500 kt at 1.5 deg/s unlimited: R = 771.67 / 0.026180 = 29476 m = 15.916 NM.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnCalcTest,
    ::testing::Values(
        TurnCase{"Tas120Std25",
                 Turn("120", 1, 1, 0, "30", "10"),
                 {"18.2", "3.00", "0.637", "0.5", "9.7", "1.05"}},
        TurnCase{"Tas120Metres", Turn("120", 1, 1, 1), {"18.2", "3.00", "1179", "", "", "1.05"}},
        TurnCase{"Tas120Feet", Turn("120", 1, 1, 2), {"18.2", "3.00", "3868", "", "", "1.05"}},
        // 400 kt needs 47.7 deg: the 25 deg limit holds and the rate drops to
        // tan 25 * g / V = 0.022220 rad/s = 1.273 deg/s; g = 1 / cos 25 = 1.103.
        TurnCase{"Tas400Limit25", Turn("400", 1, 1), {"25.0", "1.27", "5.00", "", "", "1.10"}},
        TurnCase{"Tas400Unlimited", Turn("400", 3, 1), {"47.7", "3.00", "2.12", "", "", "1.49"}},
        TurnCase{"Tas100HalfRate", Turn("100", 0, 0), {"7.8", "1.50", "1.06", "", "", "1.01"}},
        // x = 15.916 / 5 >= 1: no anticipation.
        TurnCase{"AnticipationNA",
                 Turn("1500", 3, 0, 0, "90", "5"),
                 {"64.1", "1.50", "15.9", "NA", "NA", "2.29"}},
        // x = 15.916 / 20 = 0.7958 > cos(asin x): the turn ends past the station.
        TurnCase{"AnticipationPast",
                 Turn("1500", 3, 0, 0, "90", "20"),
                 {"64.1", "1.50", "15.9", "52.7", "past", "2.29"}},
        // Only one anticipation input: nothing there.
        TurnCase{"OnlyIntercept",
                 Turn("120", 1, 1, 0, "30", ""),
                 {"18.2", "3.00", "0.637", "", "", "1.05"}}));

TEST(TurnCalc, LoadFactorTakesTheBankInRadians) {
    // Below any limit the load factor follows from the rate alone.
    for (int tas = 50; tas <= 1500; tas += 10) {
        const TurnOutput out = CalculateTurn(Turn(std::to_string(tas).c_str(), 3, 1));
        const double v = tas * 1852.0 / 3600, omega = 3 * 3.14159265358979 / 180;
        const double g = std::sqrt(1 + std::pow(omega * v / 9.80665, 2));
        EXPECT_NEAR(std::stod(out.dataR[5]), g, 0.005 + 1e-9) << tas;
    }
}

TEST(TurnCalc, TasOutOfRangeIsNotCalculated) {
    EXPECT_FALSE(CalculateTurn(Turn("49", 1, 1)).calculated);
    EXPECT_FALSE(CalculateTurn(Turn("", 1, 1)).calculated);
    EXPECT_TRUE(CalculateTurn(Turn("1500", 1, 1)).calculated);
}

}  // namespace
