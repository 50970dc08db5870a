#include "pictures/racetrack_picture.h"

#include <algorithm>
#include <cmath>

#include "pictures/style.h"

namespace tirvolo::pictures {

namespace {

constexpr double kMargin = 16;
constexpr double kRoseRadius = 16;
constexpr double kLegendHeight = 46;
constexpr double kDegToRad = 0.017453292519943278;

}  // namespace

RacetrackPath FlyRacetrack(const RacetrackPicture& p) {
    RacetrackPath path;
    double e = 0, n = 0;
    path.points.push_back({e, n});
    // The wind blows towards windFrom + 180.
    const double we = -p.windSpeed * std::sin(p.windFrom * kDegToRad);
    const double wn = -p.windSpeed * std::cos(p.windFrom * kDegToRad);
    const double side = p.leftHand ? -1 : 1;
    auto fly = [&](double fromHeading, double turn, double seconds) {
        const int steps = std::clamp(static_cast<int>(seconds), 8, 400);
        const double dt = seconds / steps;
        for (int i = 0; i < steps; ++i) {
            // The heading in the middle of the step.
            const double h = (fromHeading + turn * (i + 0.5) / steps) * kDegToRad;
            e += (p.airspeed * std::sin(h) + we) * dt;
            n += (p.airspeed * std::cos(h) + wn) * dt;
            path.points.push_back({e, n});
        }
    };
    const double in = p.headings[1], out = p.headings[0];
    const double outTurn = side * p.turnRate * p.times[0];
    const double inTurn = side * p.turnRate * p.times[2];
    const double outboundTrack = p.inboundCourse + outTurn;
    fly(p.inboundCourse, outTurn, p.times[0]);
    path.segmentEnds[0] = path.points.size() - 1;
    fly(out, 0, p.times[1]);
    path.segmentEnds[1] = path.points.size() - 1;
    fly(outboundTrack, inTurn, p.times[2]);
    path.segmentEnds[2] = path.points.size() - 1;
    fly(in, 0, p.times[3]);
    path.segmentEnds[3] = path.points.size() - 1;
    return path;
}

RacetrackLayout LayOutRacetrack(const RacetrackPath& path, double width, double height) {
    double minE = 0, maxE = 0, minN = 0, maxN = 0;
    for (const auto& q : path.points) {
        minE = std::min(minE, q[0]);
        maxE = std::max(maxE, q[0]);
        minN = std::min(minN, q[1]);
        maxN = std::max(maxN, q[1]);
    }
    const double left = kMargin + 2 * kRoseRadius, right = width - kMargin;
    const double top = kMargin + 10, bottom = height - kLegendHeight - 10;
    RacetrackLayout l;
    const double spanE = std::max(maxE - minE, 1.0), spanN = std::max(maxN - minN, 1.0);
    l.scale = std::min((right - left) / spanE, (bottom - top) / spanN);
    if (!std::isfinite(l.scale) || l.scale < 0) l.scale = 0;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    l.fix = {cx - (minE + maxE) / 2 * l.scale, cy + (minN + maxN) / 2 * l.scale};
    return l;
}

void PaintRacetrack(Canvas& c, const RacetrackPicture& p, double width, double height) {
    PaintPaper(c, width, height);
    PaintCompassRose(c, {kMargin + kRoseRadius, kMargin + kRoseRadius + 4}, kRoseRadius);
    const RacetrackPath path = FlyRacetrack(p);
    const RacetrackLayout l = LayOutRacetrack(path, width, height);

    const Rgb colours[4] = {kAnglePurple, kTrackBlue, kAnglePurple, kHeadingGreen};
    size_t begin = 0;
    for (int s = 0; s < 4; ++s) {
        std::vector<Pt> line;
        for (size_t i = begin; i <= path.segmentEnds[static_cast<size_t>(s)]; ++i)
            line.push_back(l.ToScreen(path.points[i]));
        c.Polyline(line, Stroke{colours[s], 2.5});
        // An arrowhead half way along each leg, the way it is flown.
        if ((s == 1 || s == 3) && line.size() >= 3) {
            const Pt mid = line[line.size() / 2], prev = line[line.size() / 2 - 1];
            const Pt d = mid - prev;
            const double len = std::hypot(d.x, d.y);
            if (len > 0) c.Arrow(mid - d * (8 / len), mid + d * (4 / len), Stroke{colours[s], 2.5}, 10);
        }
        begin = path.segmentEnds[static_cast<size_t>(s)];
    }
    // The fix, and where the pattern ends.
    const Pt fix = l.fix;
    const Pt end = l.ToScreen(path.points.back());
    c.Circle(end, 2.5, kInk, std::nullopt);
    c.Circle(fix, 5, kFixRed, std::nullopt);
    // The fix's label on the side away from the pattern.
    const Pt away = fix - l.ToScreen(path.points[path.points.size() / 2]);
    const double awayLen = std::hypot(away.x, away.y);
    const Pt labelAt = awayLen > 0 ? fix + away * (14 / awayLen) : fix + Pt{0, -14};
    c.Text(labelAt, "Fix", kFixRed, kTextSize, Align::kCentre, true);

    // The wind, in the top right corner.
    if (p.windKnots > 0) {
        const Pt centre{width - kMargin - 22, kMargin + 24};
        const Pt from = BearingVector(p.windFrom);
        c.Arrow(centre + from * 18, centre - from * 18, Stroke{kWindOrange, 2.5}, 9);
        c.Text({width - kMargin, kMargin + 54}, DegreesText(p.windFrom) + "°/" +
                   std::to_string(std::lround(p.windKnots)) + " kt",
               kWindOrange, kSmallText, Align::kRight, true);
    }

    const double y = height - kLegendHeight + 6;
    c.Text({kMargin, y}, "Outbound leg HDG " + p.headingTexts[0] + "°  " + p.timeTexts[1] + " s", kTrackBlue,
           kTextSize, Align::kLeft, true);
    c.Text({kMargin, y + 14}, "Inbound leg HDG " + p.headingTexts[1] + "°  " + p.timeTexts[3] + " s",
           kHeadingGreen, kTextSize, Align::kLeft, true);
    c.Text({kMargin, y + 28},
           std::string(p.leftHand ? "Left-hand" : "Right-hand") + " turns " + p.timeTexts[0] + " s, " +
               p.timeTexts[2] + " s",
           kAnglePurple, kTextSize, Align::kLeft, true);
}

}  // namespace tirvolo::pictures
