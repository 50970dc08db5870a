#include "calculators/holding_calc.h"

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr DrawPoint kFix{1000, 1000};

DrawPoint Along(DrawPoint p, double distance, double bearingDeg) {
    const DrawPoint u = BearingVector(bearingDeg);
    return {p.x + distance * u.x, p.y + distance * u.y};
}

int Whole(double v) { return static_cast<int>(RoundHalfEven(v)); }

// A bearing as an angle of the drawing (counterclockwise from east), degrees.
// 0 is moved to 1 degree, as the picture has always drawn it.
double ToDrawAngle(double bearing) {
    double a = 90 - bearing;
    if (a == 0) a = 1;
    if (a < 0) a += 360;
    return a * 100 / 360 * 3.6;
}

DrawPie Sector(unsigned color, double fromBearing, double toBearing) {
    const double start = ToDrawAngle(fromBearing);
    double span = ToDrawAngle(toBearing) - start;
    if (span < 0) span += 360;
    return {color, start, span};
}

// A half turn of radius r round centre; theta is the bearing from the turn's
// start to its centre. The arc bulges forward along the course flown into it.
DrawArc TurnArc(DrawPoint centre, double r, double theta, bool leftHand) {
    double start = 450 - theta;
    double end = start + 180;
    if (start >= 360) start -= 360;
    if (end >= 360) end -= 360;
    if (leftHand) std::swap(start, end);
    double span = end - start;
    if (span < 0) span += 360;
    return {centre, r, start, span, 2};
}

// Two strokes of length 100 from p towards the bearings c - 45 and c + 45:
// an arrowhead at p pointing away from c.
void Arrow(std::vector<DrawLine>& lines, double c, DrawPoint p, unsigned color) {
    lines.push_back({p, Along(p, 100, c - 45), color, 1});
    lines.push_back({p, Along(p, 100, c + 45), color, 1});
}

bool SectorContains(int from, int to, int t) {
    if (to > from) return from <= t && t <= to;
    return (t <= to && t < 180) || (t >= from && t > 180);
}

}  // namespace

DrawPoint BearingVector(double bearingDeg) {
    const double b = bearingDeg * DEG_TO_RAD;
    return {std::sin(b), -std::cos(b)};
}

InputSpec HoldingInput(int index) {
    InputSpec s;
    s.index = index;
    s.maxLength = 3;
    // Whole degrees: a separator would only turn the box red.
    s.kind = kKindDigits;
    s.min = 0;
    s.max = 360;
    s.note = "degrees";
    if (index == 1) {
        s.option = "track";
        s.caption = "Fix inbound track";
        s.toolTip = "Fix inbound track (0 to 360°)";
    } else {
        s.option = "outbound";
        s.caption = "Outbound course";
        s.toolTip = "Holding outbound course (0 to 360°)";
    }
    return s;
}

HoldingOutput CalculateHolding(const HoldingInputs& in) {
    HoldingOutput out;
    out.names = {"Direct", in.leftHand ? "Parallel" : "Teardrop",
                 in.leftHand ? "Teardrop" : "Parallel"};
    std::int32_t outboundValue = 0, trackValue = 0;
    if (!TextInRange(HoldingInput(0), in.outboundText, in.decSep) ||
        !ParseIntText(in.outboundText, outboundValue))
        return out;
    out.pattern = true;
    out.track = TextInRange(HoldingInput(1), in.trackText, in.decSep) &&
                ParseIntText(in.trackText, trackValue);

    const int outbound = outboundValue == 360 ? 0 : outboundValue;
    const int inbound = Whole(Norm360(outbound + 180));

    // Sectors.
    const int a = Whole(Norm360(in.leftHand ? outbound + 70 : outbound - 70));
    const int b = Whole(Norm360(a + 180));
    std::array<int, 6> limit{};
    limit[0] = in.leftHand ? a : b;
    limit[3] = in.leftHand ? b : a;
    limit[1] = limit[3];
    limit[4] = outbound;
    limit[2] = outbound;
    limit[5] = limit[0];
    for (int k = 0; k < 3; ++k)
        out.limits[static_cast<size_t>(k)] = FormatMask(limit[static_cast<size_t>(k)], "000") +
                                             " -> " +
                                             FormatMask(limit[static_cast<size_t>(k) + 3], "000");

    HoldingDrawing& d = out.drawing;
    if (in.leftHand) {
        d.pies = {Sector(kDirectColor, a, b), Sector(kTeardropColor, b, inbound),
                  Sector(kParallelColor, inbound, a)};
    } else {
        d.pies = {Sector(kParallelColor, a, inbound), Sector(kTeardropColor, inbound, b),
                  Sector(kDirectColor, b, a)};
    }

    // Pattern: first turn at the fix, outbound leg, second turn, inbound leg.
    const double side = in.leftHand ? -90 : 90;
    const double theta1 = Whole(Norm360(inbound + side));
    d.arcs.push_back(TurnArc(Along(kFix, 200, theta1), 200, theta1, in.leftHand));
    const DrawPoint p2 = Along(kFix, 400, theta1);
    const DrawPoint p3 = Along(p2, 500, outbound);
    d.lines.push_back({p2, p3, kPatternColor, 2});
    Arrow(d.lines, inbound, Along(p2, 250, outbound), kArrowColor);
    const double theta3 = Whole(Norm360(outbound + side));
    d.arcs.push_back(TurnArc(Along(p3, 200, theta3), 200, theta3, in.leftHand));
    const DrawPoint p5 = Along(p3, 400, theta3);
    d.lines.push_back({p5, kFix, kPatternColor, 2});

    if (!out.track) return out;

    // The aircraft's track to the fix, from where it comes.
    int r = Whole(Norm360(trackValue + 180));
    if (r == 360) r = 0;
    const DrawPoint s = Along(kFix, 900, r);
    d.lines.push_back({kFix, s, kTrackColor, 1});
    d.hasDot = true;
    d.dot = s;
    d.dotRadius = 50;
    // The arrowhead at the fix points along the track.
    Arrow(d.lines, r, kFix, kTrackColor);

    for (int k = 0; k < 3; ++k) {
        const bool hit = SectorContains(limit[static_cast<size_t>(k)],
                                        limit[static_cast<size_t>(k) + 3], trackValue);
        out.highlighted[static_cast<size_t>(k)] = hit;
        if (!hit) continue;
        if (!out.entry.empty()) out.entry += ", ";
        out.entry += out.names[static_cast<size_t>(k)];
    }
    return out;
}

}  // namespace tirvolo
