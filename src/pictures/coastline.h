// Natural Earth's 1:110m land outlines (public domain), built into the
// program from data/land-110m.txt. Plain C++, no Qt.
#pragma once

#include <array>
#include <vector>

namespace tirvolo::pictures {

struct LandRing {
    // Longitude and latitude in degrees; longitudes run on without a jump
    // across the antimeridian, so some lie beyond 180 or -180.
    std::vector<std::array<float, 2>> points;
    float minLon = 0, maxLon = 0, minLat = 0, maxLat = 0;
    // A lake in the land around it (the Caspian Sea): its ring runs the
    // other way round from the land's, as the outlines' source writes holes.
    bool hole = false;
};

// The land rings, read once.
const std::vector<LandRing>& LandRings();

// Rings from the text of data/land-110m.txt: one ring per line, "lon lat ..."
// in tenths of a degree; lines starting with '#' and malformed lines are
// skipped.
std::vector<LandRing> ParseLandRings(const char* text);

}  // namespace tirvolo::pictures
