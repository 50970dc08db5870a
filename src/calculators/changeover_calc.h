// "Changeover level": the pressure altitude and flight level at which an
// indicated airspeed and a Mach number give the same impact pressure. The
// window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

#include "core/inputspec.h"

namespace tirvolo {

// InBox(0) the indicated airspeed, InBox(1) the Mach number.
InputSpec ChangeoverIasInput();
InputSpec ChangeoverMachInput();

// Captions lbldata(3) and lbldata(4) of the two results.
std::array<std::string, 2> ChangeoverResultCaptions();

inline constexpr const char* kNoChangeoverText = "No calculable changeover level";

// The flight level shown for a changeover altitude in feet: the altitude in
// hundreds of feet as a whole number (halves to even), then to the nearest
// multiple of 5, a remainder of 3 or 4 going up and of 1 or 2 going down.
long long ChangeoverFlightLevel(double altitudeFt);

struct ChangeoverInput {
    std::string iasText;   // InBox(0), as typed
    std::string machText;  // InBox(1)
    std::string decSep = ".";
};

struct ChangeoverOutput {
    bool calculated = false;           // false when an input is not acceptable
    std::array<std::string, 2> dataR;  // pressure altitude (ft), flight level
    std::string error;                 // lblError, "" when there is none
};

ChangeoverOutput CalculateChangeover(const ChangeoverInput& in);

}  // namespace tirvolo
