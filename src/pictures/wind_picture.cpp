#include "pictures/wind_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pictures/style.h"

namespace tirvolo::pictures {

namespace {

constexpr double kRoseRadius = 16;
constexpr double kMargin = 14;
constexpr double kLegendHeight = 44;  // three lines of text at the bottom

std::string Whole(double v) { return std::to_string(std::lround(v)); }
std::string SignedWhole(double v) {
    const long n = std::lround(v);
    return (n > 0 ? "+" : "") + std::to_string(n);
}

// The angle of a screen direction, counterclockwise from east, in degrees.
double ScreenAngle(Pt d) { return std::atan2(-d.y, d.x) * 57.29577951308238; }

void PaintTriangle(Canvas& c, const WindPicture& p, const WindLayout& l, double width, double height) {
    // The wind correction angle between the track and the heading.
    const double r = std::min(std::hypot(l.air.x - l.origin.x, l.air.y - l.origin.y),
                              std::hypot(l.ground.x - l.origin.x, l.ground.y - l.origin.y)) * 0.3;
    if (std::fabs(p.wca) >= 0.5 && r > 4) {
        const double from = ScreenAngle(BearingVector(p.track));
        c.Arc(l.origin, r, from, -p.wca, Stroke{kAnglePurple, 1.5});
        // The label just beyond the heading's side of the arc, clear of both lines.
        const Pt d = BearingVector(p.track + p.wca + (p.wca > 0 ? 8 : -8));
        c.Text(l.origin + d * r + Pt{d.x >= 0 ? 4.0 : -4.0, 0}, "WCA " + SignedWhole(p.wca) + "°", kAnglePurple,
               kSmallText, d.x >= 0 ? Align::kLeft : Align::kRight);
    }
    c.Arrow(l.origin, l.ground, Stroke{kTrackBlue, 2.5}, 11);
    c.Arrow(l.origin, l.air, Stroke{kHeadingGreen, 2.5}, 11);
    c.Arrow(l.air, l.ground, Stroke{kWindOrange, 2.5}, 11);
    c.Circle(l.origin, 3, kInk, std::nullopt);

    const double y = height - kLegendHeight + 6;
    c.Text({kMargin, y}, "HDG " + DegreesText(p.heading) + "°  TAS " + Whole(p.tas) + " kt",
           kHeadingGreen, kTextSize, Align::kLeft, true);
    c.Text({kMargin, y + 14}, "TRK " + DegreesText(p.track) + "°  GS " + Whole(p.groundSpeed) + " kt",
           kTrackBlue, kTextSize, Align::kLeft, true);
    c.Text({kMargin, y + 28}, "Wind " + DegreesText(p.windFrom) + "° / " + Whole(p.windSpeed) + " kt",
           kWindOrange, kTextSize, Align::kLeft, true);
    (void)width;
}

void PaintRunway(Canvas& c, const WindPicture& p, const WindLayout& l, double width, double height) {
    const Pt u = BearingVector(p.runwayHeading);
    const Pt n{-u.y, u.x};  // to the right of the landing direction
    const double half = std::min(width, height - kLegendHeight) * 0.36;
    const double w = 9;
    const Pt a = l.origin - u * half, b = l.origin + u * half;
    c.Polygon({a + n * w, b + n * w, b - n * w, a - n * w}, kRunwayGrey, std::nullopt);
    Stroke centreLine{kWhite, 1.2, true};
    c.Line(a + u * 18, b - u * 18, centreLine);
    auto designator = [](double heading) {
        long d = std::lround(heading / 10.0);
        d = ((d % 36) + 36) % 36;
        if (d == 0) d = 36;
        return (d < 10 ? "0" : "") + std::to_string(d);
    };
    c.Text(a - u * 12, designator(p.runwayHeading), kInk, kTextSize, Align::kCentre, true);
    c.Text(b + u * 12, designator(p.runwayHeading + 180), kInk, kTextSize, Align::kCentre, true);

    // The wind towards the runway's centre, and its two components beside it.
    const Pt from = BearingVector(p.windFrom);
    const Pt tail = l.origin + from * (l.scale * p.windSpeed + half * 0.12);
    if (p.windSpeed > 0) {
        c.Arrow(tail, l.windTip, Stroke{kWindOrange, 2.5}, 11);
        c.Text(tail + from * 12, DegreesText(p.windFrom) + "°/" + Whole(p.windSpeed), kWindOrange,
               kSmallText, Align::kCentre, true);
    }
    const Pt side = l.origin + n * (w + 22) * (p.crosswind > 0 ? 1 : -1);
    if (std::lround(p.headTail) != 0) {
        // A head wind blows against the landing direction.
        const Pt d = u * (p.headTail > 0 ? 1.0 : -1.0) * (l.scale * std::fabs(p.headTail));
        c.Arrow(side - d * 0.5, side + d * 0.5, Stroke{kTrackBlue, 2.5}, 9);
    }
    if (std::lround(p.crosswind) != 0) {
        // A wind from the right (positive) blows to the left.
        const Pt d = n * (p.crosswind > 0 ? -1.0 : 1.0) * (l.scale * std::fabs(p.crosswind));
        const Pt at = l.origin - u * (half * 0.55);
        c.Arrow(at - d * 0.5, at + d * 0.5, Stroke{kAnglePurple, 2.5}, 9);
    }

    const double y = height - kLegendHeight + 6;
    const long cross = std::lround(p.crosswind), ht = std::lround(p.headTail);
    c.Text({kMargin, y}, "Runway " + DegreesText(p.runwayHeading) + "°", kInk, kTextSize, Align::kLeft, true);
    c.Text({kMargin, y + 14},
           "Crosswind " + std::to_string(std::labs(cross)) + " kt" +
               (cross > 0 ? " from the right" : cross < 0 ? " from the left" : ""),
           kAnglePurple, kTextSize, Align::kLeft, true);
    c.Text({kMargin, y + 28},
           (ht < 0 ? "Head wind " : ht > 0 ? "Tail wind " : "Head/tail wind ") + std::to_string(std::labs(ht)) +
               " kt",
           kTrackBlue, kTextSize, Align::kLeft, true);
}

}  // namespace

WindLayout LayOutWind(const WindPicture& p, double width, double height) {
    WindLayout l;
    l.roseCentre = {kMargin + kRoseRadius, kMargin + kRoseRadius + 4};
    const double top = kMargin + 8, bottom = height - kLegendHeight - 6;
    const double left = kMargin, right = width - kMargin;
    if (p.runway) {
        l.origin = {(left + right) / 2, (top + bottom) / 2};
        const double half = std::min(width, height - kLegendHeight) * 0.36;
        l.scale = p.windSpeed > 0 ? half * 0.75 / p.windSpeed : 0;
        l.windTip = l.origin + BearingVector(p.windFrom) * (half * 0.12);
        return l;
    }
    // The three corners in knots, then fitted into the free area.
    const Pt air = BearingVector(p.heading) * p.tas;
    const Pt ground = BearingVector(p.track) * p.groundSpeed;
    const double minX = std::min({0.0, air.x, ground.x}), maxX = std::max({0.0, air.x, ground.x});
    const double minY = std::min({0.0, air.y, ground.y}), maxY = std::max({0.0, air.y, ground.y});
    const double spanX = std::max(maxX - minX, 1e-9), spanY = std::max(maxY - minY, 1e-9);
    const double availW = right - left - 2 * kRoseRadius, availH = bottom - top;
    l.scale = std::min(availW / spanX, availH / spanY);
    if (!std::isfinite(l.scale) || l.scale <= 0) l.scale = 0;
    // Centred in the area right of the rose.
    const double cx = left + 2 * kRoseRadius + availW / 2, cy = top + availH / 2;
    l.origin = {cx - (minX + maxX) / 2 * l.scale, cy - (minY + maxY) / 2 * l.scale};
    l.air = l.origin + air * l.scale;
    l.ground = l.origin + ground * l.scale;
    return l;
}

void PaintWind(Canvas& canvas, const WindPicture& p, double width, double height) {
    PaintPaper(canvas, width, height);
    const WindLayout l = LayOutWind(p, width, height);
    PaintCompassRose(canvas, l.roseCentre, kRoseRadius);
    if (p.runway)
        PaintRunway(canvas, p, l, width, height);
    else
        PaintTriangle(canvas, p, l, width, height);
}

}  // namespace tirvolo::pictures
