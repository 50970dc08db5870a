// "Descent calculator": time, distance and rates of a descent from an initial
// to a final flight level, at a fixed rate of descent or along a fixed slope,
// with an optional Mach/IAS changeover, the 250-knot limit below FL100, wind
// and temperature deviation. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/inputspec.h"
#include "pictures/descent_picture.h"

namespace tirvolo {

// InBox(0) initial and InBox(1) final flight level, InBox(2) IAS, InBox(3)
// Mach number (may stay empty), InBox(4) wind (preset to "0").
InputSpec DescentInput(int index);
inline constexpr int kDescentInputs = 5;

// Descent modes of the option pair CheckDM.
inline constexpr int kFixedRod = 0;
inline constexpr int kFixedSlope = 1;

// What the bar "RODScroll" and its readout "RODData" are in a mode. The fixed
// rate of descent runs from 300 fpm (readout -300) at the left to 5000 fpm
// (-5000) at the right, the right arrow descending faster, at load and
// whenever it is chosen again after the slope; the slope runs from 1.5
// degrees at the left to 7.5 at the right.
struct DescentBarSetup {
    std::string caption;  // lbldata(4)
    std::string toolTip;  // of RODData
    int min = 0, max = 0, value = 0;
    bool reversed = false;  // larger value at the left (neither mode has it)
};
// The bar at load: the fixed rate of descent, DescentModeBar(kFixedRod).
DescentBarSetup DescentLoadBar();
DescentBarSetup DescentModeBar(int mode);

// RODData for a bar value: "-2000" (fixed rate, -100 x value) or "3.0" (slope, value / 10).
std::string DescentBarReadout(int mode, int value, std::string_view decSep);

// The slope bar as a number: 1.5 to 7.5 degrees (bar 15 to 75).
ScrollSpec DescentSlopeScroll();
// The rate-of-descent bar as a number on the command line: 300 to 5000 fpm in
// steps of 100 (bar 3 to 50). False when the text is no such number.
bool DescentRodValueFromText(std::string_view text, int& value);
std::string DescentRodAcceptedText();

// Result captions lbldata(7..10) and tool tips of dataR(0..3).
std::array<std::string, 4> DescentResultCaptions();
std::array<std::string, 4> DescentResultToolTips();

// The error texts, in the order the calculation checks them.
inline constexpr const char* kDescentInvalidLevels = "Invalid FL data (FLf >= FLi)";
inline constexpr const char* kDescentInvalidChangeover = "Invalid changeover data";
inline constexpr const char* kDescentLowSpeedForRod = "Too low speed for ROD";
inline constexpr const char* kDescentLowSpeedForWind = "Too low speed for wind speed";
inline constexpr const char* kDescentLowSpeedForSlope = "Too low speed for slope";

// Simpson steps over an altitude band (feet): 4 below 10000 ft, then 2 more
// for every further 10000 ft, 14 from 50000 ft.
int DescentStepCount(double top, double bottom);

// The altitude segments of a descent: 0 Mach held, 1 IAS held, 2 250 kt held;
// a top of -1 marks a segment that is not flown.
struct DescentSegments {
    std::array<double, 3> top{-1, -1, -1};
    std::array<double, 3> bottom{-1, -1, -1};
    bool Used(int i) const { return top[static_cast<size_t>(i)] != -1; }
};
// hi, hf: initial and final altitude (ft); machGiven: the Mach box is filled;
// changeover: its altitude (ft, -2 above 20000 m); limit250: the 250-knot limit applies.
DescentSegments DescentSegmentTable(double hi, double hf, bool machGiven, double changeover,
                                    bool limit250);

// The speed checks of a descent, in their order, for the lowest true airspeed
// (kt) met in the descent, the mode's bar value and the wind (kt, tail wind
// positive): the message, or "" when the speed is enough.
std::string DescentSpeedError(int mode, int bar, double minTas, double wind);

// Formats a time in seconds as the window shows it: "0:05:00", or ">10 h"
// from 10 hours on (also for a time too large for any whole number).
std::string DescentTimeText(double seconds);

struct DescentInputs {
    std::string flInitialText, flFinalText, iasText, machText, windText;  // InBox(0..4)
    int mode = kFixedRod;  // CheckDM
    int bar = 20;          // RODScroll value
    int deltaIsa = 0;      // DISAScroll value, deg C
    bool limit250 = false; // Check250
    std::string decSep = ".";
};

struct DescentOutput {
    bool calculated = false;           // false when an input is not acceptable
    std::array<std::string, 4> dataR;  // time, distance, initial ROD, final ROD
    std::string error;                 // lblError; the results stay empty with it
    // The numbers behind the results, for the picture; none on an error.
    std::optional<pictures::DescentPicture> picture;
};

DescentOutput CalculateDescent(const DescentInputs& in);

}  // namespace tirvolo
