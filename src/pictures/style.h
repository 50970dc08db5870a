// The colours and sizes every picture shares. A picture paints its own light
// paper, so its colours read the same on a light or a dark desktop palette
// and in an SVG file. Every colour a text is written in has a contrast of at
// least 4.5:1 (WCAG 2.1 AA) against what it is written on: the paper, the land
// and sea of a map, a forecast's bars (tests/app/contrast_test.cpp measures
// them).
#pragma once

#include "pictures/canvas.h"

namespace tirvolo::pictures {

inline constexpr Rgb kPaper{252, 252, 246};
inline constexpr Rgb kFrame{150, 150, 150};
inline constexpr Rgb kInk{32, 32, 32};
inline constexpr Rgb kFaint{102, 102, 102};  // dark enough on the land of a map
inline constexpr Rgb kGrid{205, 205, 200};
inline constexpr Rgb kTrackBlue{31, 95, 191};    // track and ground speed; the great circle
inline constexpr Rgb kHeadingGreen{30, 130, 55}; // heading and air speed
inline constexpr Rgb kWindOrange{195, 81, 18};   // the wind
inline constexpr Rgb kAnglePurple{142, 63, 168}; // angles marked
inline constexpr Rgb kFixRed{192, 0, 0};         // the fix, points of a route
inline constexpr Rgb kRunwayGrey{95, 95, 95};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kSea{214, 232, 245};
inline constexpr Rgb kLand{236, 228, 204};
inline constexpr Rgb kCoast{150, 135, 100};

inline constexpr double kTextSize = 11;
inline constexpr double kSmallText = 9.5;

// WCAG 2.1 relative luminance of a colour (0 black to 1 white), and the
// contrast ratio of two colours (1 to 21).
double RelativeLuminance(Rgb c);
double ContrastRatio(Rgb a, Rgb b);
// The colour of a text written on a filled shape: white or black, whichever
// reads better on the fill.
Rgb TextOn(Rgb fill);

// The paper and its frame over the whole picture.
void PaintPaper(Canvas& canvas, double width, double height);

// A compass rose: a circle with ticks every 30 degrees and N, E, S, W, north up.
void PaintCompassRose(Canvas& canvas, Pt centre, double radius);

// The number as a whole number of degrees, three digits: "090".
std::string DegreesText(double degrees);

}  // namespace tirvolo::pictures
