#include "pictures/svg_canvas.h"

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

}  // namespace

SvgCanvas::SvgCanvas(double width, double height) : width_(width), height_(height) {}

void SvgCanvas::Polyline(const std::vector<Pt>& points, const Stroke& stroke) {
    if (points.size() < 2) return;
    body_ += "<polyline points=\"" + PointList(points) + "\" fill=\"none\"" +
             StrokeAttributes(stroke) + " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
}

void SvgCanvas::Polygon(const std::vector<Pt>& points, Rgb fill, const std::optional<Stroke>& outline) {
    if (points.size() < 3) return;
    body_ += "<polygon points=\"" + PointList(points) + "\" fill=\"" + Colour(fill) + "\"" +
             (outline ? StrokeAttributes(*outline) : std::string(" stroke=\"none\"")) + "/>\n";
}

void SvgCanvas::Circle(Pt centre, double radius, const std::optional<Rgb>& fill,
                       const std::optional<Stroke>& outline) {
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
    Unclip();
    const std::string id = "clip" + std::to_string(++clips_);
    body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" +
             Num(width) + "\" height=\"" + Num(height) + "\"/></clipPath>\n<g clip-path=\"url(#" + id +
             ")\">\n";
    clipped_ = true;
}

void SvgCanvas::Unclip() {
    if (!clipped_) return;
    body_ += "</g>\n";
    clipped_ = false;
}

std::string SvgCanvas::Document() const {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Num(width_) + "\" height=\"" + Num(height_) + "\" viewBox=\"0 0 " + Num(width_) + " " +
                      Num(height_) + "\">\n" + body_;
    if (clipped_) doc += "</g>\n";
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
