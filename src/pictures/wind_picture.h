// The wind calculations' picture: the wind triangle to scale, north up, or a
// runway with the wind and its components. Plain C++, no Qt.
#pragma once

#include "pictures/canvas.h"

namespace tirvolo::pictures {

// What the window shows, as numbers (knots, degrees true or magnetic as typed).
struct WindPicture {
    bool runway = false;
    // The triangle (known or unknown wind).
    double tas = 0, heading = 0, groundSpeed = 0, track = 0, wca = 0;
    double windSpeed = 0, windFrom = 0;
    // The runway.
    double runwayHeading = 0, crosswind = 0, headTail = 0;
};

// Where the picture puts its points, in pixels.
struct WindLayout {
    Pt origin;     // the triangle's start, or the runway's centre
    Pt air;        // end of the heading/TAS vector (start of the wind vector)
    Pt ground;     // end of the track/GS vector: the tip of the wind vector
    Pt windTip;    // runway: the tip of the wind arrow
    Pt roseCentre;
    double scale = 0;  // pixels per knot
};

WindLayout LayOutWind(const WindPicture& p, double width, double height);
void PaintWind(Canvas& canvas, const WindPicture& p, double width, double height);

}  // namespace tirvolo::pictures
