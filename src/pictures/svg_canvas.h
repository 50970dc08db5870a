// A Canvas that writes SVG text, for tirvolo-cli --svg. Plain C++, no Qt.
// Clipping is done on the shapes themselves rather than with an SVG clip
// path, which not every program that shows SVG files obeys.
#pragma once

#include <optional>
#include <string>

#include "pictures/canvas.h"

namespace tirvolo::pictures {

class SvgCanvas final : public Canvas {
public:
    SvgCanvas(double width, double height);

    void Polyline(const std::vector<Pt>& points, const Stroke& stroke) override;
    void Polygon(const std::vector<Pt>& points, Rgb fill, const std::optional<Stroke>& outline) override;
    void Circle(Pt centre, double radius, const std::optional<Rgb>& fill,
                const std::optional<Stroke>& outline) override;
    void Text(Pt p, const std::string& text, Rgb color, double size, Align align,
              bool bold = false) override;
    void Clip(double x, double y, double width, double height) override;
    void Unclip() override;

    // The whole document.
    std::string Document() const;

private:
    double width_, height_;
    std::string body_;
    struct Box {
        double left, top, right, bottom;
    };
    std::optional<Box> clip_;
    void WritePolyline(const std::vector<Pt>& points, const Stroke& stroke);
};

// Writes text to path whole or not at all (a temporary file beside it, then
// renamed over it). False with a reason when it cannot.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace tirvolo::pictures
