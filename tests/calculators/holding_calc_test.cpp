#include "calculators/holding_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tirvolo;

namespace {

HoldingInputs Holding(const char* outbound, const char* track, bool left = false) {
    HoldingInputs in;
    in.outboundText = outbound;
    in.trackText = track;
    in.leftHand = left;
    return in;
}

struct SectorCase {
    const char* name;
    HoldingInputs in;
    std::array<std::string, 3> names;
    std::array<std::string, 3> limits;
};

class HoldingSectors : public ::testing::TestWithParam<SectorCase> {};

TEST_P(HoldingSectors, LimitTexts) {
    const SectorCase& c = GetParam();
    const HoldingOutput out = CalculateHolding(c.in);
    ASSERT_TRUE(out.pattern);
    EXPECT_EQ(out.names, c.names);
    EXPECT_EQ(out.limits, c.limits);
}

// Right-hand: direct from outbound + 110 to outbound - 70, teardrop to the
// outbound course, parallel on to outbound + 110; left-hand the mirror.
INSTANTIATE_TEST_SUITE_P(Cases, HoldingSectors,
                         ::testing::Values(SectorCase{"Right180",
                                                      Holding("180", ""),
                                                      {"Direct", "Teardrop", "Parallel"},
                                                      {"290 -> 110", "110 -> 180", "180 -> 290"}},
                                           SectorCase{"Left180",
                                                      Holding("180", "", true),
                                                      {"Direct", "Parallel", "Teardrop"},
                                                      {"250 -> 070", "070 -> 180", "180 -> 250"}},
                                           SectorCase{"Right070",
                                                      Holding("70", ""),
                                                      {"Direct", "Teardrop", "Parallel"},
                                                      {"180 -> 000", "000 -> 070", "070 -> 180"}},
                                           SectorCase{"Right360IsNorth",
                                                      Holding("360", ""),
                                                      {"Direct", "Teardrop", "Parallel"},
                                                      {"110 -> 290", "290 -> 000", "000 -> 110"}},
                                           SectorCase{"Left000",
                                                      Holding("0", "", true),
                                                      {"Direct", "Parallel", "Teardrop"},
                                                      {"070 -> 250", "250 -> 000", "000 -> 070"}}));

struct EntryCase {
    const char* name;
    HoldingInputs in;
    std::array<bool, 3> highlighted;
    std::string entry;
};

class HoldingEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(HoldingEntry, Highlights) {
    const EntryCase& c = GetParam();
    const HoldingOutput out = CalculateHolding(c.in);
    ASSERT_TRUE(out.track);
    EXPECT_EQ(out.highlighted, c.highlighted);
    EXPECT_EQ(out.entry, c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldingEntry,
    ::testing::Values(
        EntryCase{
            "Right180Track110", Holding("180", "110"), {true, true, false}, "Direct, Teardrop"},
        EntryCase{"Right180Track360", Holding("180", "360"), {true, false, false}, "Direct"},
        EntryCase{"Right180Track000", Holding("180", "0"), {true, false, false}, "Direct"},
        EntryCase{"Right180Track150", Holding("180", "150"), {false, true, false}, "Teardrop"},
        EntryCase{"Right180Track200", Holding("180", "200"), {false, false, true}, "Parallel"},
        EntryCase{"Right070Track180", Holding("70", "180"), {false, false, true}, "Parallel"},
        EntryCase{"Right070Track000", Holding("70", "0"), {true, true, false}, "Direct, Teardrop"},
        EntryCase{"Left180Track200", Holding("180", "200", true), {false, false, true}, "Teardrop"},
        EntryCase{"Left180Track100", Holding("180", "100", true), {false, true, false}, "Parallel"},
        EntryCase{"Left180Track300", Holding("180", "300", true), {true, false, false}, "Direct"}));

TEST(HoldingCalc, NothingWithoutAnOutboundCourse) {
    const HoldingOutput out = CalculateHolding(Holding("", "110"));
    EXPECT_FALSE(out.pattern);
    EXPECT_FALSE(out.track);
    EXPECT_FALSE(CalculateHolding(Holding("361", "")).pattern);
    EXPECT_FALSE(CalculateHolding(Holding("1.5", "")).pattern);
}

TEST(HoldingCalc, PatternWithoutTrackHasNoEntry) {
    const HoldingOutput out = CalculateHolding(Holding("180", ""));
    EXPECT_TRUE(out.pattern);
    EXPECT_FALSE(out.track);
    EXPECT_FALSE(out.drawing.hasDot);
    EXPECT_EQ(out.entry, "");
    EXPECT_EQ(out.highlighted, (std::array<bool, 3>{false, false, false}));
}

bool Near(DrawPoint p, double x, double y) {
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

// Right-hand, outbound 180: the first turn from the fix to the east bulges
// north, the outbound leg runs south from (1400, 1000) to (1400, 1500), the
// second turn bulges south and the inbound leg runs back up to the fix.
TEST(HoldingCalc, DrawingGeometryRightHand180) {
    const HoldingDrawing d = CalculateHolding(Holding("180", "110")).drawing;
    ASSERT_EQ(d.arcs.size(), 2u);
    EXPECT_TRUE(Near(d.arcs[0].centre, 1200, 1000));
    EXPECT_DOUBLE_EQ(d.arcs[0].startDeg, 0);
    EXPECT_DOUBLE_EQ(d.arcs[0].spanDeg, 180);
    EXPECT_TRUE(Near(d.arcs[1].centre, 1200, 1500));
    EXPECT_DOUBLE_EQ(d.arcs[1].startDeg, 180);
    EXPECT_DOUBLE_EQ(d.arcs[1].spanDeg, 180);
    ASSERT_GE(d.lines.size(), 2u);
    EXPECT_TRUE(Near(d.lines[0].from, 1400, 1000));
    EXPECT_TRUE(Near(d.lines[0].to, 1400, 1500));
    // The track 110 comes from 290: 900 units west-north-west of the fix.
    ASSERT_TRUE(d.hasDot);
    EXPECT_NEAR(d.dot.x, 1000 + 900 * std::sin(290 * 3.14159265358979 / 180), 1e-9);
    EXPECT_NEAR(d.dot.y, 1000 - 900 * std::cos(290 * 3.14159265358979 / 180), 1e-9);
    // Sectors: parallel 110 -> 000 counterclockwise is draw angles -20 .. 90,
    // teardrop 90 .. 160, direct 160 .. 340.
    ASSERT_EQ(d.pies.size(), 3u);
    EXPECT_EQ(d.pies[0].fill, kParallelColor);
    EXPECT_NEAR(d.pies[0].startDeg, 340, 1e-9);
    EXPECT_NEAR(d.pies[0].spanDeg, 110, 1e-9);
    EXPECT_EQ(d.pies[2].fill, kDirectColor);
    EXPECT_NEAR(d.pies[2].spanDeg, 180, 1e-9);
}

// The arrowhead at the fix points along the track: its strokes trail back
// towards the aircraft, 45 degrees either side of where it comes from.
TEST(HoldingCalc, TrackArrowPointsAlongTheTrack) {
    const HoldingDrawing d = CalculateHolding(Holding("180", "110")).drawing;
    ASSERT_GE(d.lines.size(), 2u);
    const DrawLine& a = d.lines[d.lines.size() - 2];
    const DrawLine& b = d.lines[d.lines.size() - 1];
    EXPECT_TRUE(Near(a.from, 1000, 1000));
    EXPECT_TRUE(Near(b.from, 1000, 1000));
    EXPECT_EQ(a.color, kTrackColor);
    const double rad = 3.14159265358979 / 180;
    for (const DrawLine* line : {&a, &b}) {
        // Both strokes lie behind the fix as seen along track 110 ...
        const double along =
            (line->to.x - 1000) * std::sin(110 * rad) - (line->to.y - 1000) * std::cos(110 * rad);
        EXPECT_NEAR(along, -100 * std::cos(45 * rad), 1e-6);
    }
    // ... one on each side.
    const double sideA =
        (a.to.x - 1000) * std::cos(110 * rad) + (a.to.y - 1000) * std::sin(110 * rad);
    const double sideB =
        (b.to.x - 1000) * std::cos(110 * rad) + (b.to.y - 1000) * std::sin(110 * rad);
    EXPECT_NEAR(sideA, -sideB, 1e-6);
    EXPECT_NEAR(std::fabs(sideA), 100 * std::sin(45 * rad), 1e-6);
}

TEST(HoldingCalc, LeftHandPatternLiesWest) {
    const HoldingDrawing d = CalculateHolding(Holding("180", "", true)).drawing;
    EXPECT_TRUE(Near(d.arcs[0].centre, 800, 1000));
    EXPECT_TRUE(Near(d.lines[0].from, 600, 1000));
    EXPECT_TRUE(Near(d.lines[0].to, 600, 1500));
}

}  // namespace
