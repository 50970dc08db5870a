#include "pictures/svg_canvas.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tirvolo::pictures {

namespace {

// A coordinate with two decimals; never "nan" or "inf" in the file.
std::string Num(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string Colour(Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters have no place in XML 1.0 text.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

std::string StrokeAttributes(const Stroke& s) {
    std::string a = " stroke=\"" + Colour(s.color) + "\" stroke-width=\"" + Num(s.width) + "\"";
    if (s.dashed) a += " stroke-dasharray=\"" + Num(s.width * 4) + " " + Num(s.width * 3) + "\"";
    return a;
}

std::string PointList(const std::vector<Pt>& points) {
    std::string out;
    for (const Pt& p : points) {
        if (!out.empty()) out += ' ';
        out += Num(p.x) + "," + Num(p.y);
    }
    return out;
}

struct Edge {
    int axis;      // 0: x, 1: y
    double value;  // where the edge lies on that axis
    bool keepBelow;
};

double Coordinate(Pt p, int axis) { return axis == 0 ? p.x : p.y; }

bool Inside(Pt p, const Edge& e) {
    return e.keepBelow ? Coordinate(p, e.axis) <= e.value : Coordinate(p, e.axis) >= e.value;
}

Pt Crossing(Pt a, Pt b, const Edge& e) {
    const double t = (e.value - Coordinate(a, e.axis)) / (Coordinate(b, e.axis) - Coordinate(a, e.axis));
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The part of a filled shape inside the box (Sutherland and Hodgman: the
// shape cut by each edge of the box in turn).
std::vector<Pt> ClipShape(std::vector<Pt> shape, double left, double top, double right, double bottom) {
    for (const Edge& e : {Edge{0, left, false}, Edge{0, right, true}, Edge{1, top, false}, Edge{1, bottom, true}}) {
        std::vector<Pt> cut;
        for (size_t i = 0; i < shape.size(); ++i) {
            const Pt a = shape[(i + shape.size() - 1) % shape.size()], b = shape[i];
            if (Inside(b, e)) {
                if (!Inside(a, e)) cut.push_back(Crossing(a, b, e));
                cut.push_back(b);
            } else if (Inside(a, e)) {
                cut.push_back(Crossing(a, b, e));
            }
        }
        shape = std::move(cut);
        if (shape.empty()) break;
    }
    return shape;
}

// The part of the segment a-b inside the box as the fractions t0..t1 of its
// length (Liang and Barsky); false when none of it is inside.
bool ClipSegment(Pt a, Pt b, double left, double top, double right, double bottom, double& t0, double& t1) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    t0 = 0;
    t1 = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    return true;
}

}  // namespace

SvgCanvas::SvgCanvas(double width, double height) : width_(width), height_(height) {}

void SvgCanvas::WritePolyline(const std::vector<Pt>& points, const Stroke& stroke) {
    if (points.size() < 2) return;
    body_ += "<polyline points=\"" + PointList(points) + "\" fill=\"none\"" +
             StrokeAttributes(stroke) + " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
}

void SvgCanvas::Polyline(const std::vector<Pt>& points, const Stroke& stroke) {
    if (!clip_) return WritePolyline(points, stroke);
    // Each run of the line inside the box as a line of its own.
    std::vector<Pt> run;
    for (size_t i = 1; i < points.size(); ++i) {
        double t0 = 0, t1 = 1;
        const Pt a = points[i - 1], b = points[i];
        if (!ClipSegment(a, b, clip_->left, clip_->top, clip_->right, clip_->bottom, t0, t1)) {
            WritePolyline(run, stroke);
            run.clear();
            continue;
        }
        if (run.empty() || t0 > 0) {
            WritePolyline(run, stroke);
            run = {{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}};
        }
        run.push_back({a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1});
        if (t1 < 1) {
            WritePolyline(run, stroke);
            run.clear();
        }
    }
    WritePolyline(run, stroke);
}

void SvgCanvas::Polygon(const std::vector<Pt>& points, Rgb fill, const std::optional<Stroke>& outline) {
    if (points.size() < 3) return;
    const bool within = !clip_ || std::all_of(points.begin(), points.end(), [this](Pt p) {
        return p.x >= clip_->left && p.x <= clip_->right && p.y >= clip_->top && p.y <= clip_->bottom;
    });
    if (within) {
        body_ += "<polygon points=\"" + PointList(points) + "\" fill=\"" + Colour(fill) + "\"" +
                 (outline ? StrokeAttributes(*outline) : std::string(" stroke=\"none\"")) + "/>\n";
        return;
    }
    // Cut by the box: the fill without an outline along the cut, then the
    // shape's own outline where it runs inside the box.
    const std::vector<Pt> inside = ClipShape(points, clip_->left, clip_->top, clip_->right, clip_->bottom);
    if (inside.size() >= 3)
        body_ += "<polygon points=\"" + PointList(inside) + "\" fill=\"" + Colour(fill) + "\" stroke=\"none\"/>\n";
    if (outline) {
        std::vector<Pt> ring = points;
        ring.push_back(points.front());
        Polyline(ring, *outline);
    }
}

void SvgCanvas::Circle(Pt centre, double radius, const std::optional<Rgb>& fill,
                       const std::optional<Stroke>& outline) {
    if (clip_ && (centre.x + radius < clip_->left || centre.x - radius > clip_->right ||
                  centre.y + radius < clip_->top || centre.y - radius > clip_->bottom))
        return;
    body_ += "<circle cx=\"" + Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(radius) +
             "\" fill=\"" + (fill ? Colour(*fill) : std::string("none")) + "\"" +
             (outline ? StrokeAttributes(*outline) : std::string(" stroke=\"none\"")) + "/>\n";
}

void SvgCanvas::Text(Pt p, const std::string& text, Rgb color, double size, Align align, bool bold) {
    const char* anchor = align == Align::kLeft ? "start" : align == Align::kCentre ? "middle" : "end";
    body_ += "<text x=\"" + Num(p.x) + "\" y=\"" + Num(p.y) + "\" font-family=\"sans-serif\" font-size=\"" +
             Num(size) + "\" fill=\"" + Colour(color) + "\" text-anchor=\"" + anchor +
             "\" dominant-baseline=\"central\"" + (bold ? " font-weight=\"bold\"" : "") + ">" +
             Escaped(text) + "</text>\n";
}

void SvgCanvas::Clip(double x, double y, double width, double height) {
    clip_ = Box{x, y, x + width, y + height};
}

void SvgCanvas::Unclip() { clip_.reset(); }

std::string SvgCanvas::Document() const {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Num(width_) + "\" height=\"" + Num(height_) + "\" viewBox=\"0 0 " + Num(width_) + " " +
                      Num(height_) + "\">\n" + body_;
    doc += "</svg>\n";
    return doc;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (path.empty() || (fs::exists(target) && fs::is_directory(target))) {
        error = "cannot write " + path + ": not a file name";
        return false;
    }
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            error = "cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace tirvolo::pictures
