// "Holding entry calculator": the entry sectors of a holding pattern, the
// sector that holds the aircraft's track, and the drawing of the pattern, as
// plain functions of what the user entered. The window and tirvolo-cli both
// call these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/inputspec.h"

namespace tirvolo {

// InBox(0) holding outbound course, InBox(1) the aircraft's track to the fix.
InputSpec HoldingInput(int index);

// Sector colours of the disc and the legend (24-bit, red in the low byte).
inline constexpr unsigned kDirectColor = 0x80FF80;    // light green
inline constexpr unsigned kTeardropColor = 0x80FFFF;  // light yellow
inline constexpr unsigned kParallelColor = 0x80C0FF;  // light orange
inline constexpr unsigned kTrackColor = 0x0000C0;     // dark red
inline constexpr unsigned kPatternColor = 0x000000;   // the picture's fore colour
inline constexpr unsigned kArrowColor = 0x000001;

// The drawing in picture units: a 2000 x 2000 square, origin top left, y
// downwards, the fix at (1000, 1000). Angles are degrees counterclockwise
// from east as seen on the screen.
inline constexpr double kHoldingDrawSize = 2000;
struct DrawPoint {
    double x = 0, y = 0;
};
// A slice of the sector disc round the fix, radius 800, with its two radii.
struct DrawPie {
    unsigned fill = 0;
    double startDeg = 0, spanDeg = 0;
};
struct DrawArc {
    DrawPoint centre;
    double radius = 0, startDeg = 0, spanDeg = 0;
    int width = 1;  // pen width in pixels
};
struct DrawLine {
    DrawPoint from, to;
    unsigned color = 0;
    int width = 1;
};
struct HoldingDrawing {
    std::vector<DrawPie> pies;
    std::vector<DrawArc> arcs;
    std::vector<DrawLine> lines;
    bool hasDot = false;  // where the aircraft comes from
    DrawPoint dot;
    double dotRadius = 0;
};
inline constexpr double kSectorDiscRadius = 800;

// The unit vector of a bearing: north up, bearings clockwise.
DrawPoint BearingVector(double bearingDeg);

struct HoldingInputs {
    std::string outboundText, trackText;  // InBox(0), InBox(1) as typed
    bool leftHand = false;
    std::string decSep = ".";
};

struct HoldingOutput {
    bool pattern = false;               // the outbound course is acceptable: sectors and pattern
    bool track = false;                 // the track is acceptable too: track drawn, entry found
    std::array<std::string, 3> names;   // lbldata(2..4): "Direct", then "Teardrop"/"Parallel"
    std::array<std::string, 3> limits;  // lbllimit(0..2): "290 -> 110"
    std::array<bool, 3> highlighted{};  // rows whose sector contains the track
    std::string entry;                  // the highlighted names, ", " between them
    HoldingDrawing drawing;
};

HoldingOutput CalculateHolding(const HoldingInputs& in);

}  // namespace tirvolo
