#include "pictures/route_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/geodesy.h"
#include "pictures/coastline.h"
#include "pictures/style.h"

namespace tirvolo::pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
constexpr double kLegendHeight = 20;

// lon moved by whole turns to within 180 degrees of near.
double Unwrapped(double lon, double near) {
    while (lon - near > 180) lon -= 360;
    while (lon - near < -180) lon += 360;
    return lon;
}

double Mercator(double lat) {
    const double l = std::clamp(lat, -89.9999, 89.9999) * kRad;
    return std::log(std::tan(kPi / 4 + l / 2));
}

// Room for any long the rounding can give, so the text is never cut.
std::string LatText(double lat) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld°%s", std::lround(std::fabs(lat)), lat > 0 ? "N" : lat < 0 ? "S" : "");
    return buf;
}
std::string LonText(double lon) {
    lon = Unwrapped(lon, 0);
    if (lon == -180) lon = 180;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld°%s", std::lround(std::fabs(lon)),
                  lon > 0 && lon < 180 ? "E" : lon < 0 ? "W" : "");
    return buf;
}

}  // namespace

std::vector<GeoPoint> PathPoints(const RoutePicture& route, const RoutePath& path) {
    std::vector<GeoPoint> points;
    if (!std::isfinite(path.distance) || !std::isfinite(path.track) || path.distance < 0) return points;
    if (path.kind == RoutePath::kRhumbLine) {
        double dLon = Unwrapped(route.to.lon, route.from.lon) - route.from.lon;
        const double s = std::sin(path.track * kRad);
        if (s < -1e-9 && dLon > 0) dLon -= 360;
        if (s > 1e-9 && dLon < 0) dLon += 360;
        const double psi1 = Mercator(route.from.lat), psi2 = Mercator(route.to.lat);
        const int steps = 128;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double lat = std::fabs(psi2 - psi1) < 1e-12
                                   ? route.from.lat + t * (route.to.lat - route.from.lat)
                                   : (2 * std::atan(std::exp(psi1 + t * (psi2 - psi1))) - kPi / 2) / kRad;
            points.push_back({lat, route.from.lon + t * dLon});
        }
        return points;
    }
    const int steps = std::clamp(static_cast<int>(path.distance / 20), 32, 540);
    double lastLon = route.from.lon;
    for (int i = 0; i <= steps; ++i) {
        double lat = route.from.lat, lon = route.from.lon;
        const double d = path.distance * i / steps;
        if (d > 0) {
            if (path.kind == RoutePath::kSpheroid)
                GetSpheroidPoint(route.from.lat, route.from.lon, path.track, d, lat, lon);
            else
                GetGCPoint(route.from.lat, route.from.lon, path.track, d, lat, lon);
        }
        if (!std::isfinite(lat) || !std::isfinite(lon)) break;
        lon = Unwrapped(lon, lastLon);
        lastLon = lon;
        points.push_back({lat, lon});
    }
    return points;
}

Pt MapView::ToScreen(double lat, double lon) const {
    const double mid = (lonMin + lonMax) / 2;
    lon = Unwrapped(lon, mid);
    return {x + (lon - lonMin) / (lonMax - lonMin) * width, y + (latMax - lat) / (latMax - latMin) * height};
}

MapView LayOutRoute(const RoutePicture& route, double width, double height) {
    MapView v;
    v.x = 1;
    v.y = 1;
    v.width = width - 2;
    v.height = height - 2 - kLegendHeight;
    double lonLo = route.from.lon, lonHi = route.from.lon, latLo = route.from.lat, latHi = route.from.lat;
    auto take = [&](double lat, double lon) {
        lonLo = std::min(lonLo, lon);
        lonHi = std::max(lonHi, lon);
        latLo = std::min(latLo, lat);
        latHi = std::max(latHi, lat);
    };
    take(route.to.lat, Unwrapped(route.to.lon, route.from.lon));
    for (const RoutePath& path : route.paths)
        for (const GeoPoint& p : PathPoints(route, path)) take(p.lat, p.lon);
    // Some sea and land round the route, at least 40 by 20 degrees, at most the world.
    double lonSpan = std::clamp((lonHi - lonLo) * 1.3, 40.0, 360.0);
    double latSpan = std::clamp((latHi - latLo) * 1.3, 20.0, 180.0);
    // Equal scales along both axes, the map filling its area.
    const double perPixel = std::max(lonSpan / v.width, latSpan / v.height);
    lonSpan = perPixel * v.width;
    latSpan = perPixel * v.height;
    const double lonMid = (lonLo + lonHi) / 2;
    double latMid = (latLo + latHi) / 2;
    if (latSpan <= 180) latMid = std::clamp(latMid, -90 + latSpan / 2, 90 - latSpan / 2);
    else latMid = 0;
    v.lonMin = lonMid - lonSpan / 2;
    v.lonMax = lonMid + lonSpan / 2;
    v.latMin = latMid - latSpan / 2;
    v.latMax = latMid + latSpan / 2;
    return v;
}

void PaintRoute(Canvas& c, const RoutePicture& route, double width, double height) {
    PaintPaper(c, width, height);
    const MapView v = LayOutRoute(route, width, height);
    c.Clip(v.x, v.y, v.width, v.height);
    // The sea between the poles, the land over it.
    const Pt seaTop = v.ToScreen(std::min(90.0, v.latMax), v.lonMin);
    const Pt seaBottom = v.ToScreen(std::max(-90.0, v.latMin), v.lonMin);
    c.FillRect(v.x, seaTop.y, v.width, seaBottom.y - seaTop.y, kSea);
    auto toScreen = [&](double lat, double lon) {
        return Pt{v.x + (lon - v.lonMin) / (v.lonMax - v.lonMin) * v.width,
                  v.y + (v.latMax - lat) / (v.latMax - v.latMin) * v.height};
    };
    // The land, then its lakes over it.
    for (const bool holes : {false, true}) {
        for (double shift : {-720.0, -360.0, 0.0, 360.0, 720.0}) {
            for (const LandRing& ring : LandRings()) {
                if (ring.hole != holes || ring.maxLon + shift < v.lonMin || ring.minLon + shift > v.lonMax ||
                    ring.maxLat < v.latMin || ring.minLat > v.latMax)
                    continue;
                std::vector<Pt> points;
                points.reserve(ring.points.size());
                for (const auto& p : ring.points) points.push_back(toScreen(p[1], p[0] + shift));
                c.Polygon(points, holes ? kSea : kLand, Stroke{kCoast, 0.8});
            }
        }
    }
    // Meridians and parallels.
    const double span = v.lonMax - v.lonMin;
    const double step = span > 200 ? 30 : span > 90 ? 20 : span > 45 ? 10 : 5;
    for (double lon = std::ceil(v.lonMin / step) * step; lon <= v.lonMax; lon += step) {
        const double x = toScreen(0, lon).x;
        c.Line({x, v.y}, {x, v.y + v.height}, Stroke{kGrid, 0.8});
        c.Text({x + 2, v.y + v.height - 7}, LonText(lon), kFaint, 8.5, Align::kLeft);
    }
    for (double lat = std::ceil(std::max(-90.0, v.latMin) / step) * step; lat <= std::min(90.0, v.latMax); lat += step) {
        const double y = toScreen(lat, 0).y;
        c.Line({v.x, y}, {v.x + v.width, y}, Stroke{kGrid, 0.8});
        c.Text({v.x + 3, y - 6}, LatText(lat), kFaint, 8.5, Align::kLeft);
    }
    // The paths, drawn in the turn of longitudes where they start.
    double legendX = 10;
    for (const RoutePath& path : route.paths) {
        const std::vector<GeoPoint> points = PathPoints(route, path);
        const Rgb colour = path.kind == RoutePath::kRhumbLine ? kRhumbLineColour
                           : path.kind == RoutePath::kSpheroid ? kSpheroidColour
                                                               : kGreatCircleColour;
        const Stroke stroke{colour, 2, path.kind == RoutePath::kRhumbLine};
        const double shift = Unwrapped(route.from.lon, (v.lonMin + v.lonMax) / 2) - route.from.lon;
        std::vector<Pt> line;
        for (const GeoPoint& p : points) line.push_back(toScreen(p.lat, p.lon + shift));
        c.Polyline(line, stroke);
        c.Unclip();
        c.Line({legendX, height - kLegendHeight / 2 - 1}, {legendX + 20, height - kLegendHeight / 2 - 1}, stroke);
        c.Text({legendX + 24, height - kLegendHeight / 2 - 1}, path.label, colour, kSmallText, Align::kLeft, true);
        legendX += 40 + 6.5 * static_cast<double>(path.label.size());
        c.Clip(v.x, v.y, v.width, v.height);
    }
    const Pt a = v.ToScreen(route.from.lat, route.from.lon), b = v.ToScreen(route.to.lat, route.to.lon);
    c.Circle(a, 4, kInk, Stroke{kWhite, 1});
    c.Circle(b, 4, kWhite, Stroke{kInk, 1.5});
    c.Unclip();
    c.Line({v.x, height - kLegendHeight - 1}, {v.x + v.width, height - kLegendHeight - 1}, Stroke{kFrame, 1});
    // Which end is which, where the legend leaves room.
    if (legendX + 130 < width)
        c.Text({width - 10, height - kLegendHeight / 2 - 1}, "● origin  ○ destination", kInk, kSmallText, Align::kRight);
}

}  // namespace tirvolo::pictures
