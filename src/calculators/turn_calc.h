// "Turn parameters": bank, rate, radius and load factor of a turn, and the
// turn anticipation for intercepting a radial, as plain functions of what the
// user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

#include "core/inputspec.h"

namespace tirvolo {

// InBox(0) TAS, InBox(1) intercept angle, InBox(2) distance to the station.
InputSpec TurnTasInput();
InputSpec TurnInterceptInput();
InputSpec TurnDistanceInput();

// Radius units of "RUnit": 0 NM, 1 m, 2 ft; the caption of lbldata(5) for each.
OptionGroupSpec TurnRadiusUnits();
std::string TurnRadiusCaption(int unit);

struct TurnInputs {
    std::string tasText, interceptText, distanceText;
    int bankChoice = 1;  // Optbankinput index: 0 20°, 1 25°, 2 30°, 3 unlimited
    int rateChoice = 1;  // OptTRinput index: 0 1.5 °/s, 1 3 °/s
    int radiusUnit = 0;  // RUnit index
    std::string decSep = ".";
};

struct TurnOutput {
    bool calculated = false;           // false when the TAS is not acceptable
    std::array<std::string, 6> dataR;  // bank, rate, radius, anticipation, final distance, g-load
};

// The anticipation results stay empty unless both the intercept angle and the
// distance are acceptable.
TurnOutput CalculateTurn(const TurnInputs& in);

}  // namespace tirvolo
