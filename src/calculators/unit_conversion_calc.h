// "Unit conversions": the twelve unit types with their units, the value
// conversion and its result format, and the angle converter between decimal
// degrees (D), degrees and decimal minutes (D-M) and degrees, minutes and
// decimal seconds (D-M-S). The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/inputspec.h"

namespace tirvolo {

inline constexpr int kUnitTypeCount = 12;
inline constexpr int kTemperatureType = 10;

struct Unit {
    std::string name;
    double factor = 0;  // one unit in the type's base unit (0 for temperatures)
};

// The type names in list order ("Acceleration" ... "Weight").
std::vector<std::string> UnitTypeNames();
// The units of a type, in list order; empty for an index outside 0..11.
std::vector<Unit> UnitsOfType(int type);

// The value box InBox(0): -99999999 to 99999999, at most 8 characters.
InputSpec ConversionValueInput();

// The value x in unit `from` expressed in unit `to` (indexes into UnitsOfType).
double ConvertUnits(int type, int from, int to, double x);
// The result label's text: "0" for zero, up to six significant places for
// ordinary magnitudes, "0.00 E+##" for very small and very large ones.
std::string FormatConversionResult(double y, const std::string& decSep);

struct ConversionOutput {
    bool calculated = false;  // false when the value is not acceptable
    std::string result;       // dataR
};
ConversionOutput CalculateConversion(int type, int from, int to, const std::string& valueText,
                                     const std::string& decSep);

// ---- Angles ---------------------------------------------------------------

enum AngleForm : int { kAngleD = 0, kAngleDM = 1, kAngleDMS = 2 };

// Captions of the form choices "D", "D-M", "D-M-S".
std::string AngleFormName(int form);

// The three angle boxes InBox(1..3) in an input form; a box the form hides is
// described with maxLength 0. Box 1 is the degrees, 2 the minutes, 3 the seconds.
std::array<InputSpec, 3> AngleInputs(int form);
// Width of each angle box in twips (0 when hidden).
std::array<int, 3> AngleBoxWidths(int form);

// One angle written in the three forms.
struct AngleTexts {
    std::string d, dm, dms;
};
// d in decimal degrees (0 up to 181) in the three forms. The D-M and D-M-S
// forms are rounded to the resolution they show before the minutes and
// seconds are split off, so 1.2 is "1 12 0.0000", never "1 11 60.0000".
AngleTexts FormatAngle(double degrees, const std::string& decSep);

struct AngleOutput {
    bool calculated = false;  // false when a shown box is not acceptable
    AngleTexts texts;
    std::string dc1, dc2;     // LabelDC1, LabelDC2: the two forms other than the input's
    std::string caption1, caption2;  // Label(3), Label(4)
};
// texts: the three boxes as typed (the hidden ones are ignored).
AngleOutput CalculateAngle(int form, const std::array<std::string, 3>& texts,
                           const std::string& decSep);

}  // namespace tirvolo
