// "Magnetic variation": everything the window shows, as plain functions of
// what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <string>

#include "core/coordinate_inputs.h"

namespace tirvolo {

// The latitude InBox(0, 1) and longitude InBox(2, 3) boxes, degrees and
// minutes only.
PointInputs MagVarPointInputs();
// InBox(4), the geodetic altitude in feet, 0 to 65000 (initial text "0").
InputSpec MagVarAltitudeInput();

// The dates the window's picker holds, and its initial date.
inline constexpr CalendarDate kMagVarFirstDate{2005, 1, 1};
inline constexpr CalendarDate kMagVarLastDate{2009, 12, 31};

// Name of a model as the window writes it: "IGRF-10" (0), "WMM2005" (1).
std::string MagVarModelName(int model);

// lblMV for a variation in degrees: "W" when it is negative, else "E",
// followed by its size with one decimal ("W0.0" for -0.04, "E0.0" for 0).
std::string MagVarText(double variation, const std::string& decSep);

struct MagVarInput {
    CoordinateTexts lat, lon;     // as typed (no seconds)
    std::string altitudeText;     // InBox(4)
    CalendarDate date = kMagVarFirstDate;
    int model = 0;                // OptModel: 0 IGRF-10, 1 WMM2005
    std::string decSep = ".";
};

struct MagVarOutput {
    bool calculated = false;      // false when an input is not acceptable
    std::string variation;        // lblMV: "W1.2", "E6.2", "E0.0"
};

MagVarOutput CalculateMagVar(const MagVarInput& in);

}  // namespace tirvolo
