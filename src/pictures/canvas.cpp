#include "pictures/canvas.h"

#include <algorithm>
#include <cmath>

namespace tirvolo::pictures {

namespace {
constexpr double kDegToRad = 0.017453292519943278;
}

Pt BearingVector(double bearingDeg) {
    const double b = bearingDeg * kDegToRad;
    return {std::sin(b), -std::cos(b)};
}

std::vector<Pt> ArcPoints(Pt centre, double radius, double startDeg, double spanDeg) {
    const int steps = std::clamp(static_cast<int>(std::fabs(spanDeg) / 4) + 2, 2, 200);
    std::vector<Pt> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = (startDeg + spanDeg * i / steps) * kDegToRad;
        points.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
    }
    return points;
}

void Canvas::FillRect(double x, double y, double width, double height, Rgb fill,
                      const std::optional<Stroke>& outline) {
    Polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, fill, outline);
}

void Canvas::Arc(Pt centre, double radius, double startDeg, double spanDeg, const Stroke& stroke) {
    Polyline(ArcPoints(centre, radius, startDeg, spanDeg), stroke);
}

void Canvas::Arrow(Pt a, Pt b, const Stroke& stroke, double headLength) {
    const Pt d = b - a;
    const double length = std::hypot(d.x, d.y);
    if (!(length > 0)) return;
    const Pt u = d * (1 / length);
    const Pt n{-u.y, u.x};
    const double head = std::min(headLength, length * 0.6);
    const Pt base = b - u * head;
    Polyline({a, base + u * (head * 0.3)}, stroke);
    Stroke none = stroke;
    none.dashed = false;
    none.width = 1;
    Polygon({b, base + n * (head * 0.45), base - n * (head * 0.45)}, stroke.color, none);
}

}  // namespace tirvolo::pictures
