// "Density altitude": station pressure, relative humidity and density altitude
// of an aerodrome from its altitude, the altimeter setting, the temperature and
// the dew point, humid air being a mixture of dry air and water vapour. The
// window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

#include "core/inputspec.h"

namespace tirvolo {

// InBox(0) altitude (ft), InBox(1) altimeter setting, InBox(2) air
// temperature, InBox(3) dew point, for a unit system (0 metric, 1 US units).
InputSpec DensityAltitudeInput(int index, int unitSystem);
inline constexpr int kDensityInputs = 4;

// Captions lbldata(4..6) and tool tips of dataR(0..2).
struct DensityResultTexts {
    std::array<std::string, 3> captions;
    std::array<std::string, 3> toolTips;
};
DensityResultTexts DensityAltitudeResultTexts(int unitSystem);

// The text a valid value of box 1, 2 or 3 takes when the unit system switches
// to toUnit: the altimeter setting in whole hPa or in inHg with two decimals,
// a temperature in whole degrees.
std::string DensityUnitSwitchText(int index, double value, int toUnit, const std::string& decSep);

struct DensityAltitudeInputs {
    std::string altitudeText, altimeterText, temperatureText, dewPointText;  // InBox(0..3)
    int unitSystem = 0;
    std::string decSep = ".";
};

struct DensityAltitudeOutput {
    bool calculated = false;           // false when an input is not acceptable
    std::array<std::string, 3> dataR;  // station pressure, relative humidity, density altitude
    // A dew point above the air temperature is taken as the temperature; the
    // dew point box then shows this text.
    bool dewPointCorrected = false;
    std::string dewPointText;
};

DensityAltitudeOutput CalculateDensityAltitude(const DensityAltitudeInputs& in);

}  // namespace tirvolo
