#include "calculators/racetrack_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tirvolo;

namespace {

RacetrackInputs Pattern(const char* tas, const char* outbound, const char* windSpeed,
                        const char* windDir, bool left = false, bool outboundTiming = false,
                        int leg = 1, int bank = 1, int rate = 1) {
    RacetrackInputs in;
    in.texts = {tas, outbound, windSpeed, windDir};
    in.leftHand = left;
    in.outboundTiming = outboundTiming;
    in.legScroll = leg;
    in.bankChoice = bank;
    in.rateChoice = rate;
    return in;
}

struct RacetrackCase {
    const char* name;
    RacetrackInputs in;
    std::array<std::string, 4> times;
    std::array<std::string, 2> headings;
    std::string total;
    std::string message;
};

class RacetrackCalcTest : public ::testing::TestWithParam<RacetrackCase> {};

TEST_P(RacetrackCalcTest, ShowsTheResults) {
    const RacetrackCase& c = GetParam();
    const RacetrackOutput out = CalculateRacetrack(c.in);
    ASSERT_TRUE(out.calculated);
    EXPECT_EQ(out.times, c.times);
    EXPECT_EQ(out.headings, c.headings);
    EXPECT_EQ(out.total, c.total);
    EXPECT_EQ(out.message, c.message);
}

const char* const kRate3 = "True turn rate: 3.0 deg/s";

// Wind 20 kt from 090 on an outbound course of 180 at 120 kt, worked by hand:
// V = 61.733 m/s, W = 10.289 m/s, drift over the turns X = -W * 120 s = -1234.7 m
// across the inbound course, none along it. Inbound: WCA = asin(1/6) = 9.59,
// GS = 60.87 m/s, leg 3652 m, offset atan(-1234.7 / 3652) = -18.68 deg, outbound
// leg 3855 m on track 161.3 at GS 57.66 m/s: 66.9 s, heading 161.3 - 9.08 = 152.2;
// turns (180 -/+ 18.68) / 3 = 53.8 s and 66.2 s.
// Outbound timing: the offset asin(X / (60 GSout)) settles at -21.05 deg (GSout
// 57.3 m/s, leg 3437 m), heading 159.0 - 8.95 = 150.0, turns 53.0 s and 67.0 s,
// inbound leg cos(21.05) * 3437 / 60.87 = 52.7 s.
// Wind 20 kt from 000 along the course, outbound timing: GSout = 72.02 m/s,
// outbound leg 4321 m, the turns drift 1234.7 m back along the inbound course,
// so the inbound leg is 4321 + 1235 = 5556 m at 51.44 m/s: 108.0 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, RacetrackCalcTest,
    ::testing::Values(RacetrackCase{"NoWind",
                                    Pattern("120", "180", "0", "0"),
                                    {"60.0", "60.0", "60.0", "60.0"},
                                    {"180.0", "000.0"},
                                    "04:00",
                                    kRate3},
                      RacetrackCase{"CrossWindInbound",
                                    Pattern("120", "180", "20", "90"),
                                    {"53.8", "66.9", "66.2", "60.0"},
                                    {"152.2", "009.6"},
                                    "04:07",
                                    kRate3},
                      RacetrackCase{"CrossWindLeftHand",
                                    Pattern("120", "180", "20", "90", true),
                                    {"66.2", "66.9", "53.8", "60.0"},
                                    {"152.2", "009.6"},
                                    "04:07",
                                    kRate3},
                      RacetrackCase{"CrossWindOutbound",
                                    Pattern("120", "180", "20", "90", false, true),
                                    {"53.0", "60.0", "67.0", "52.7"},
                                    {"150.0", "009.6"},
                                    "03:53",
                                    kRate3},
                      RacetrackCase{"AlongWindOutbound",
                                    Pattern("120", "180", "20", "360", false, true),
                                    {"60.0", "60.0", "60.0", "108.0"},
                                    {"180.0", "000.0"},
                                    "04:48",
                                    kRate3},
                      // 2-minute legs without wind: 60 + 120 + 60 + 120 s.
                      RacetrackCase{"TwoMinuteLegs",
                                    Pattern("120", "180", "0", "0", false, false, 3),
                                    {"60.0", "120.0", "60.0", "120.0"},
                                    {"180.0", "000.0"},
                                    "06:00",
                                    kRate3},
                      // Half rate: 120 s per turn.
                      RacetrackCase{"HalfRate",
                                    Pattern("120", "90", "0", "0", false, false, 2, 1, 0),
                                    {"120.0", "90.0", "120.0", "90.0"},
                                    {"090.0", "270.0"},
                                    "07:00",
                                    "True turn rate: 1.5 deg/s"},
                      RacetrackCase{"WindAboveAirspeed",
                                    Pattern("60", "180", "75", "90"),
                                    {"", "", "", ""},
                                    {"", ""},
                                    "",
                                    kUnableToFlow},
                      // 75 kt of tail wind on the inbound course at 80 kt: the turns drift
                      // 4630 m towards the fix, more than the 154 m of a timed outbound leg.
                      RacetrackCase{"OutboundTimingDriftBeyondTheLeg",
                                    Pattern("80", "180", "75", "180", false, true),
                                    {"", "", "", ""},
                                    {"", ""},
                                    "",
                                    kUnableToFlow},
                      // 75 kt of head wind inbound leaves 5 kt: a very long inbound leg.
                      RacetrackCase{"OutboundTimingLongInbound",
                                    Pattern("80", "180", "75", "0", false, true),
                                    {"60.0", "60.0", "60.0", ">1000"},
                                    {"180.0", "000.0"},
                                    "64:00",
                                    kRate3},
                      // Inbound timing with 60 kt of head wind inbound at 150 kt: the turns
                      // drift 3704 m back, more than the 2778 m inbound leg.
                      RacetrackCase{"InboundTimingDriftBeyondTheLeg",
                                    Pattern("150", "180", "60", "0"),
                                    {"", "", "", ""},
                                    {"", ""},
                                    "",
                                    kUnableToFlow}));

// Flies the pattern the results describe, with the wind along the course,
// where the turns are exact half circles in the air: the aircraft must end
// over the fix. Positions along the inbound course, metres.
double MissAlongCourse(const RacetrackOutput& out, double tasKts, double tailOnInboundKts) {
    const double v = tasKts * 1852 / 3600, w = tailOnInboundKts * 1852 / 3600;
    double t[4];
    for (int i = 0; i < 4; ++i) t[i] = std::stod(out.times[i]);
    // The half turns add nothing in the air; outbound leg away, inbound leg back,
    // and the wind all the time.
    return -v * t[1] + v * t[3] + w * (t[0] + t[1] + t[2] + t[3]);
}

TEST(RacetrackCalc, PatternClosesOverTheFixWithWindAlongTheCourse) {
    for (bool outboundTiming : {false, true})
        for (const char* dir : {"0", "180"})
            for (const char* speed : {"10", "20", "30"})
                for (int leg : {1, 2, 3}) {
                    const RacetrackOutput out = CalculateRacetrack(
                        Pattern("150", "180", speed, dir, false, outboundTiming, leg));
                    ASSERT_FALSE(out.failed) << dir << " " << speed;
                    // Outbound 180, inbound 000: wind from 180 is a tail wind inbound.
                    const double tail = (std::string(dir) == "180" ? 1 : -1) * std::stod(speed);
                    // Times are shown to 0.1 s: at most 0.05 s off on each of two legs.
                    EXPECT_LT(std::fabs(MissAlongCourse(out, 150, tail)),
                              0.1 * (150 + 60) * 1852 / 3600)
                        << (outboundTiming ? "outbound" : "inbound") << " timing, wind " << speed
                        << " from " << dir << ", leg " << leg;
                }
}

TEST(RacetrackCalc, NeverShowsNanOrInf) {
    for (int tas : {50, 51, 75, 120, 200, 300})
        for (int speed : {0, 1, 25, 49, 50, 51, 74, 75})
            for (int dir = 0; dir <= 360; dir += 15)
                for (bool outboundTiming : {false, true})
                    for (int leg : {1, 3})
                        for (int bank : {0, 2}) {
                            const RacetrackOutput out = CalculateRacetrack(Pattern(
                                std::to_string(tas).c_str(), "90", std::to_string(speed).c_str(),
                                std::to_string(dir).c_str(), false, outboundTiming, leg, bank, 0));
                            ASSERT_TRUE(out.calculated);
                            std::string all = out.total + out.message + out.turnRate;
                            for (const auto& s : out.times) all += s;
                            for (const auto& s : out.headings) all += s;
                            for (const char* bad : {"nan", "inf", "NaN", "Inf"})
                                EXPECT_EQ(all.find(bad), std::string::npos) << all;
                            if (out.failed) {
                                EXPECT_EQ(out.message, kUnableToFlow);
                                EXPECT_EQ(out.total, "");
                            } else {
                                for (const auto& s : out.times)
                                    EXPECT_GE(std::stod(s.substr(s[0] == '>')), 0.05);
                            }
                        }
}

// 70 kt of wind from 40 degrees off the inbound course at 90 kt, two-minute
// outbound leg: the search for the outbound offset swings from side to side
// and takes some 200 rounds to settle at 39.3 degrees (inbound leg 536 s).
// A bound too small for it ends in "Unable to flow the pattern", never in an
// endless search.
TEST(RacetrackCalc, OffsetSearchIsBounded) {
    RacetrackInputs in = Pattern("90", "0", "70", "140", false, true, 3);
    const RacetrackOutput settled = CalculateRacetrack(in);
    ASSERT_FALSE(settled.failed);
    EXPECT_EQ(settled.times[1], "120.0");
    EXPECT_NEAR(std::stod(settled.times[0]), (180 + 39.3) / 3, 0.1);
    EXPECT_NEAR(std::stod(settled.times[3]), 535.7, 0.5);
    in.maxOffsetRounds = 50;
    const RacetrackOutput stopped = CalculateRacetrack(in);
    EXPECT_TRUE(stopped.failed);
    EXPECT_EQ(stopped.message, kUnableToFlow);
    EXPECT_EQ(stopped.times[0], "");
}

TEST(RacetrackCalc, LegReadouts) {
    EXPECT_EQ(RacetrackLegText(1), "1.0");
    EXPECT_EQ(RacetrackLegText(2), "1.5");
    EXPECT_EQ(RacetrackLegText(3), "2.0");
}

}  // namespace
