// What the pictures draw on: a small set of drawing operations that a QPainter
// adapter (the windows) and an SVG text writer (tirvolo-cli --svg) both
// implement. Plain C++, no Qt. Coordinates are in pixels of the picture, x to
// the right, y down; angles for arcs in degrees counterclockwise from east.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tirvolo::pictures {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A 24-bit colour number with red in the low byte (0xD0FFD0 is light green).
constexpr Rgb RgbFromNumber(unsigned n) {
    return {static_cast<unsigned char>(n & 0xFF), static_cast<unsigned char>((n >> 8) & 0xFF),
            static_cast<unsigned char>((n >> 16) & 0xFF)};
}

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }

struct Stroke {
    Rgb color;
    double width = 1;
    bool dashed = false;
};

enum class Align { kLeft, kCentre, kRight };

class Canvas {
public:
    virtual ~Canvas() = default;

    // An open line through the points.
    virtual void Polyline(const std::vector<Pt>& points, const Stroke& stroke) = 0;
    // A closed, filled shape; its outline drawn when given.
    virtual void Polygon(const std::vector<Pt>& points, Rgb fill,
                         const std::optional<Stroke>& outline) = 0;
    virtual void Circle(Pt centre, double radius, const std::optional<Rgb>& fill,
                        const std::optional<Stroke>& outline) = 0;
    // One line of text (UTF-8) whose vertical middle is at p.y; size in pixels.
    virtual void Text(Pt p, const std::string& text, Rgb color, double size, Align align,
                      bool bold = false) = 0;
    // Later drawing is limited to the rectangle, until Unclip.
    virtual void Clip(double x, double y, double width, double height) = 0;
    virtual void Unclip() = 0;

    // Built on the operations above.
    void Line(Pt a, Pt b, const Stroke& stroke) { Polyline({a, b}, stroke); }
    void FillRect(double x, double y, double width, double height, Rgb fill,
                  const std::optional<Stroke>& outline = std::nullopt);
    // An arc of the circle round centre, from startDeg over spanDeg
    // (counterclockwise on the screen for a positive span).
    void Arc(Pt centre, double radius, double startDeg, double spanDeg, const Stroke& stroke);
    // A line from a to b with a filled head at b.
    void Arrow(Pt a, Pt b, const Stroke& stroke, double headLength = 9);
};

// Points of an arc as Canvas::Arc draws it.
std::vector<Pt> ArcPoints(Pt centre, double radius, double startDeg, double spanDeg);

// The screen direction of a bearing (degrees clockwise from north, north up):
// (sin b, -cos b).
Pt BearingVector(double bearingDeg);

}  // namespace tirvolo::pictures
