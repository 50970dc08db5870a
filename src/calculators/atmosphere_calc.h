// "Atmosphere data": everything the window shows, as plain functions of what
// the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/inputspec.h"

namespace tirvolo {

// The altitude box InBox(0) for an altitude unit (0 feet, 1 metres) and kind
// (0 geometric "True", 1 geopotential): caption "Altitude (ft)", tool tip
// "Geopotential altitude (-1500 to 278385 ft)", range, key filter.
InputSpec AtmosphereAltitudeInput(int altUnits, int altType);

// Result captions lbldata(1..4) and lbldata(9) for a unit system (0 metric, 1 US).
struct AtmosphereCaptions {
    std::array<std::string, 4> results;
    std::string mslp;
};
AtmosphereCaptions AtmosphereUnitCaptions(int unitSystem);

// The bar "MSLPScroll" for a unit system: whole hPa around 1013 (metric) or
// hundredths of inHg around 29.92 (US units).
ScrollSpec MslpScroll(int unitSystem);

// MSLPData readout for a scroll value: "Std" at 0, else hPa or inHg.
std::string MslpReadout(int scrollValue, int unitSystem, const std::string& decSep);

// The seven result masks.
std::array<std::string, 7> AtmosphereMasks(int unitSystem, bool scientific);

struct AtmosphereInput {
    std::string altitudeText;  // InBox(0), as typed
    int altUnits = 0;          // 0 feet, 1 metres
    int altType = 0;           // 0 geometric, 1 geopotential
    int unitSystem = 0;        // 0 metric, 1 US units
    bool nonStandard = false;  // CheckNSA
    int deltaIsa = 0;          // DISAScroll value, deg C
    int mslp = 0;              // MSLPScroll value
    bool scientific = false;   // CheckEDisplay
    std::string decSep = ".";
};

struct AtmosphereOutput {
    bool calculated = false;           // false when the altitude is not acceptable
    std::array<std::string, 7> dataR;  // T, p, rho, c, theta, delta, sigma
};

AtmosphereOutput CalculateAtmosphere(const AtmosphereInput& in);

}  // namespace tirvolo
