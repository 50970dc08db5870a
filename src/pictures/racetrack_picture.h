// The racetrack calculator's picture: the pattern as flown over the ground in
// the wind, to scale, north up, from the fix round to the fix. Plain C++, no Qt.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pictures/canvas.h"

namespace tirvolo::pictures {

// What the window shows, as numbers.
struct RacetrackPicture {
    double airspeed = 0;   // m/s
    double windSpeed = 0;  // m/s
    double windFrom = 0;   // degrees
    double windKnots = 0;
    double turnRate = 0;   // deg/s
    double inboundCourse = 0;  // degrees
    bool leftHand = false;
    // Outbound turn, outbound leg, inbound turn, inbound leg (s), as flown.
    std::array<double, 4> times{};
    // Outbound and inbound leg headings (degrees).
    std::array<double, 2> headings{};
    // The window's texts of the two headings and the four times.
    std::array<std::string, 2> headingTexts;
    std::array<std::string, 4> timeTexts;
};

// The ground track from the fix: metres east and north of it, and the index
// in points where each of the four segments ends.
struct RacetrackPath {
    std::vector<std::array<double, 2>> points;
    std::array<size_t, 4> segmentEnds{};
};
// Flies the pattern: from the fix, the outbound turn (right or left) at the
// turn rate for its time, from the inbound course round to the outbound
// leg's track; the outbound leg on its heading; the inbound turn the same
// way from that track round to the inbound course; the inbound leg on its
// heading. The wind carries the aircraft all along.
RacetrackPath FlyRacetrack(const RacetrackPicture& p);

struct RacetrackLayout {
    Pt fix;
    double scale = 0;  // pixels per metre
    Pt ToScreen(const std::array<double, 2>& eastNorth) const {
        return {fix.x + eastNorth[0] * scale, fix.y - eastNorth[1] * scale};
    }
};
RacetrackLayout LayOutRacetrack(const RacetrackPath& path, double width, double height);

void PaintRacetrack(Canvas& canvas, const RacetrackPicture& p, double width, double height);

}  // namespace tirvolo::pictures
