// The descent calculator's picture: altitude against distance from the top of
// descent, each segment (Mach, IAS, 250 kt below FL100) in its own colour, the
// changeover level and FL100 marked. Plain C++, no Qt.
#pragma once

#include <array>
#include <string>

#include "pictures/canvas.h"

namespace tirvolo::pictures {

// What the window shows, as numbers.
struct DescentPicture {
    double initial = 0, final = 0;  // altitudes, ft
    // Segments 0 Mach, 1 IAS, 2 250 kt: top and bottom (ft; top -1 when not
    // flown) and the distance flown in each (NM).
    std::array<double, 3> top{-1, -1, -1}, bottom{-1, -1, -1}, distance{};
    double changeover = -1;  // ft, -1 when no Mach is held
    std::string machText, iasText;
    std::string timeText, distanceText;  // dataR(0), dataR(1)
    bool Used(int i) const { return top[static_cast<size_t>(i)] != -1; }
    double TotalDistance() const { return distance[0] + distance[1] + distance[2]; }
};

struct DescentLayout {
    double left = 0, right = 0, top = 0, bottom = 0;  // the plot area
    double maxDistance = 0, lowAltitude = 0, highAltitude = 0;
    Pt ToScreen(double distanceNm, double altitudeFt) const;
};
DescentLayout LayOutDescent(const DescentPicture& p, double width, double height);

// The segment colours.
inline constexpr Rgb kMachColour{142, 63, 168};
inline constexpr Rgb kIasColour{31, 95, 191};
inline constexpr Rgb k250Colour{30, 130, 55};

void PaintDescent(Canvas& canvas, const DescentPicture& p, double width, double height);

}  // namespace tirvolo::pictures
