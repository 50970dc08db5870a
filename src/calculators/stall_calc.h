// "Stall speed calculation": the straight-flight stall speed as true and as
// calibrated airspeed for a weight, an altitude in the standard atmosphere and a
// bank angle, from reference data (the sea-level stall speed at the maximum
// takeoff weight) or from aerodynamic data (maximum lift coefficient and wing
// area). The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

#include "core/inputspec.h"

namespace tirvolo {

// Modes of the option pair OptRef.
inline constexpr int kStallAerodynamic = 0;
inline constexpr int kStallReference = 1;

// InBox(0): CL max or MTOW; InBox(1): wing area or reference stall speed;
// InBox(2): altitude (ft); InBox(3): current weight; for a mode and a unit
// system (0 kg and m2, 1 lb and sqft).
InputSpec StallInput(int index, int refMode, int unitSystem);
inline constexpr int kStallInputs = 4;

// The bank-angle bar "BAScroll", 0 to 60 degrees.
ScrollSpec StallBankScroll();

// Captions lbldata(5), lbldata(6) and tool tips of dataR(0), dataR(1).
std::array<std::string, 2> StallResultCaptions();
std::array<std::string, 2> StallResultToolTips();

struct StallInputs {
    int refMode = kStallAerodynamic;
    int unitSystem = 0;
    std::array<std::string, kStallInputs> texts;  // InBox(0..3), as typed
    int bank = 0;                                 // BAScroll value, degrees
    std::string decSep = ".";
};

// In reference mode, a current weight above the maximum takeoff weight (both
// boxes acceptable): the window keeps Calculate disabled and says why with
// kStallWeightAboveMtow in its error label.
bool StallWeightAboveMtow(const StallInputs& in);
inline constexpr const char* kStallWeightAboveMtow = "The weight is above the maximum takeoff weight";

struct StallOutput {
    bool calculated = false;           // false when an input is not acceptable
    std::array<std::string, 2> dataR;  // Vs as TAS, as CAS ("NA" from Mach 1)
    bool resultsShown = false;         // false when the stall speed is supersonic
};

StallOutput CalculateStall(const StallInputs& in);

}  // namespace tirvolo
