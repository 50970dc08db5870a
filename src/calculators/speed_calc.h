// "Speed calculations": everything the window shows, as plain functions of
// what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

#include "core/inputspec.h"

namespace tirvolo {

// The speed box InBox(0) for an input mode (0 CAS, 1 TAS, 2 Mach): its
// caption, tool tip, key filter and range; the command-line option is the mode
// ("cas", "tas", "mach").
InputSpec SpeedValueInput(int inputMode);
// The flight-level box InBox(1), 0 to 650.
InputSpec FlightLevelInput();

// Captions lbldata(3..6) of the CAS, TAS, Mach and EAS results.
std::array<std::string, 4> SpeedResultCaptions();

// Captions lbldata(7), lbldata(8) and tool tips of dataR(4), dataR(5).
struct SpeedUnitTexts {
    std::string tatCaption, qCaption, tatToolTip, qToolTip;
};
SpeedUnitTexts SpeedUnitCaptions(int unitSystem);

struct SpeedInput {
    int inputMode = 0;            // 0 CAS, 1 TAS, 2 Mach
    std::string speedText;        // InBox(0)
    std::string flightLevelText;  // InBox(1)
    int deltaIsa = 0;             // DISAScroll value
    int unitSystem = 0;           // 0 metric, 1 US units
    std::string decSep = ".";
};

struct SpeedOutput {
    bool calculated = false;           // false when an input is not acceptable
    std::array<std::string, 6> dataR;  // CAS, TAS, Mach, EAS, TAT, q
};

SpeedOutput CalculateSpeed(const SpeedInput& in);

}  // namespace tirvolo
