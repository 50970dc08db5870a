// The route on a small world map: the great circle and the rhumb line (or the
// path to a point from a track and distance) as they run, on an
// equirectangular map with Natural Earth's coastlines. Plain C++, no Qt.
#pragma once

#include <string>
#include <vector>

#include "pictures/canvas.h"

namespace tirvolo::pictures {

struct GeoPoint {
    double lat = 0, lon = 0;  // degrees, north and east positive
};

// One path of the route, from the route's origin.
struct RoutePath {
    enum Kind { kGreatCircle, kRhumbLine, kSpheroid } kind = kGreatCircle;
    double track = 0;     // true track at the origin, degrees
    double distance = 0;  // NM
    std::string label;    // the legend: "GC 3146 NM"
};

// What the window shows, as numbers.
struct RoutePicture {
    GeoPoint from, to;
    std::vector<RoutePath> paths;
};

// The points of a path, every few miles, from the origin; longitudes run on
// without a jump across the antimeridian. A rhumb line runs to the route's
// destination, the short way round as its track says.
std::vector<GeoPoint> PathPoints(const RoutePicture& route, const RoutePath& path);

// The map's extent and where it lies in the picture.
struct MapView {
    double lonMin = -180, lonMax = 180, latMin = -90, latMax = 90;
    double x = 0, y = 0, width = 0, height = 0;  // the map area, pixels
    // A point of the map; the longitude taken in the turn of 360 degrees
    // nearest the map's middle.
    Pt ToScreen(double lat, double lon) const;
};
MapView LayOutRoute(const RoutePicture& route, double width, double height);

// Colours of the paths.
inline constexpr Rgb kGreatCircleColour{200, 20, 20};
inline constexpr Rgb kRhumbLineColour{31, 95, 191};
inline constexpr Rgb kSpheroidColour{30, 130, 55};

void PaintRoute(Canvas& canvas, const RoutePicture& route, double width, double height);

}  // namespace tirvolo::pictures
