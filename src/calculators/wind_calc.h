// "Wind calculations": the three wind problems of the window as plain
// functions of what the user entered. The window and tirvolo-cli both call
// these.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/inputspec.h"
#include "pictures/wind_picture.h"

namespace tirvolo {

// Modes of the option group "Optknown".
enum WindMode : int {
    kWindKnown = 0,    // "Known enroute wind": heading and ground speed
    kWindUnknown = 1,  // "Unknown enroute wind": the wind from TAS, GS, track, heading
    kWindRunway = 2,   // "Runway wind calculator": crosswind and head/tail wind
};

// The option texts of "Optknown", by mode.
std::array<std::string, 3> WindModeTexts();

// Input box InBox(index), index 0..3, in a mode: caption, tool tip, maximum
// length, range. In the runway mode box 0 (TAS) is hidden and not read.
InputSpec WindInput(int mode, int index);
// Whether the box is used in the mode.
bool WindInputUsed(int mode, int index);

// Captions lbldata(4), lbldata(5) and tool tips of dataR(1), dataR(2).
struct WindResultTexts {
    std::string caption1, toolTip1, caption2, toolTip2;
};
WindResultTexts WindResultCaptions(int mode);

struct WindInputs {
    int mode = kWindKnown;
    std::array<std::string, 4> texts;  // InBox(0..3) as typed
    std::string decSep = ".";
};

struct WindOutput {
    bool calculated = false;           // false when a used input is not acceptable
    std::array<std::string, 4> dataR;  // dataR(1) .. dataR(4); all empty on an error
    std::string error;                 // lblError caption, "" when there is none
    // The numbers behind the results, for the picture; none on an error.
    std::optional<pictures::WindPicture> picture;
};

WindOutput CalculateWind(const WindInputs& in);

}  // namespace tirvolo
