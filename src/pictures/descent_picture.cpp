#include "pictures/descent_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pictures/style.h"

namespace tirvolo::pictures {

namespace {

std::string FlightLevel(double feet) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "FL%03ld", std::lround(feet / 100));
    return buf;
}

// A step of 1, 2 or 5 times a power of ten giving at most about n ticks.
double NiceStep(double span, int n) {
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double raw = span / n;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == std::floor(v) ? "%.0f" : "%.1f", v);
    return buf;
}

}  // namespace

Pt DescentLayout::ToScreen(double distanceNm, double altitudeFt) const {
    const double x = maxDistance > 0 ? left + (right - left) * distanceNm / maxDistance : left;
    const double span = highAltitude - lowAltitude;
    const double y = span > 0 ? bottom - (bottom - top) * (altitudeFt - lowAltitude) / span : bottom;
    return {x, y};
}

DescentLayout LayOutDescent(const DescentPicture& p, double width, double height) {
    DescentLayout l;
    l.left = 50;
    l.right = width - 16;
    l.top = 34;
    l.bottom = height - 44;
    const double total = p.TotalDistance();
    l.maxDistance = total > 0 && std::isfinite(total) ? total : 1;
    const double step = NiceStep(p.initial - p.final, 5);
    l.lowAltitude = std::max(0.0, std::floor(p.final / step) * step);
    l.highAltitude = std::ceil(p.initial / step) * step;
    if (l.highAltitude <= p.initial) l.highAltitude += step * 0.5;
    return l;
}

void PaintDescent(Canvas& c, const DescentPicture& p, double width, double height) {
    PaintPaper(c, width, height);
    const DescentLayout l = LayOutDescent(p, width, height);

    // Grid, levels up the left, distances along the bottom.
    const double altStep = NiceStep(l.highAltitude - l.lowAltitude, 5);
    for (double a = l.lowAltitude; a <= l.highAltitude + 1e-6; a += altStep) {
        const Pt y = l.ToScreen(0, a);
        c.Line({l.left, y.y}, {l.right, y.y}, Stroke{kGrid, 1});
        c.Text({l.left - 4, y.y}, FlightLevel(a), kFaint, kSmallText, Align::kRight);
    }
    const double distStep = NiceStep(l.maxDistance, 5);
    for (double d = 0; d <= l.maxDistance + 1e-9; d += distStep) {
        const Pt x = l.ToScreen(d, l.lowAltitude);
        c.Line({x.x, l.top}, {x.x, l.bottom}, Stroke{kGrid, 1});
        c.Text({x.x, l.bottom + 9}, NumberText(d), kFaint, kSmallText, Align::kCentre);
    }
    c.Text({l.right, l.bottom + 22}, "NM from top of descent", kFaint, kSmallText, Align::kRight);
    c.Polyline({{l.left, l.top}, {l.left, l.bottom}, {l.right, l.bottom}}, Stroke{kFaint, 1});

    // FL100 and the changeover level, where the descent passes them, each
    // labelled on the side away from the profile.
    auto level = [&](double altitude, double crossing, const std::string& text, Rgb colour) {
        const double y = l.ToScreen(0, altitude).y;
        c.Line({l.left, y}, {l.right, y}, Stroke{colour, 1, true});
        const bool left = l.ToScreen(crossing, altitude).x > (l.left + l.right) / 2;
        c.Text({left ? l.left + 4 : l.right - 2, y - 8}, text, colour, kSmallText, left ? Align::kLeft : Align::kRight);
    };
    if (p.Used(2) && p.initial > 10000 && p.final < 10000)
        level(10000, p.distance[0] + p.distance[1], "FL100, 250 kt below", k250Colour);
    if (p.Used(0) && p.Used(1) && p.changeover < p.initial && p.changeover > p.final)
        level(p.changeover, p.distance[0], "Changeover " + FlightLevel(p.changeover), kMachColour);

    // The profile, segment by segment.
    const Rgb colours[3] = {kMachColour, kIasColour, k250Colour};
    double at = 0;
    for (int i = 0; i < 3; ++i) {
        if (!p.Used(i)) continue;
        const size_t k = static_cast<size_t>(i);
        c.Line(l.ToScreen(at, p.top[k]), l.ToScreen(at + p.distance[k], p.bottom[k]), Stroke{colours[i], 3});
        at += p.distance[k];
    }
    const Pt tod = l.ToScreen(0, p.initial), end = l.ToScreen(at, p.final);
    c.Circle(tod, 3.5, kInk, std::nullopt);
    c.Circle(end, 3.5, kInk, std::nullopt);
    c.Text(tod + Pt{6, -10}, "Top of descent " + FlightLevel(p.initial), kInk, kSmallText, Align::kLeft, true);
    c.Text(end + Pt{-4, -10}, FlightLevel(p.final), kInk, kSmallText, Align::kRight, true);

    // The legend along the top: the segments flown; the distance and time at
    // the bottom.
    double x = 12;
    const std::string names[3] = {"Mach " + p.machText, "IAS " + p.iasText + " kt", "250 kt"};
    for (int i = 0; i < 3; ++i) {
        if (!p.Used(i) || p.distance[static_cast<size_t>(i)] <= 0) continue;
        c.Line({x, 12}, {x + 16, 12}, Stroke{colours[i], 3});
        c.Text({x + 20, 12}, names[i], colours[i], kSmallText, Align::kLeft, true);
        x += 28 + 7.0 * static_cast<double>(names[i].size());
    }
    c.Text({l.left, l.bottom + 22}, p.distanceText + " NM, " + p.timeText, kInk, kSmallText, Align::kLeft, true);
}

}  // namespace tirvolo::pictures
