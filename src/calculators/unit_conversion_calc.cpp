#include "calculators/unit_conversion_calc.h"

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/atmosphere.h"
#include "core/numtext.h"

namespace tirvolo {

std::vector<std::string> UnitTypeNames() {
    return {"Acceleration", "Angles",  "Area",     "Density", "Fuel (AVGAS)", "Fuel (JetA1)",
            "Length-Distance", "Power", "Pressure", "Speed", "Temperature", "Weight"};
}

std::vector<Unit> UnitsOfType(int type) {
    switch (type) {
        case 0: return {{"ft/s2", 0.3048}, {"m/s2", 1}, {"g-unit", 9.80665}};
        case 1: return {{"deg", 1}, {"rad", RAD_TO_DEG}};
        case 2: return {{"ft2", 0.09290304}, {"m2", 1}, {"in2", 0.00064516}};
        case 3: return {{"lb/ft3", 16.0184633739601}, {"kg/m3", 1}, {"sl/ft3", 515.378818393197}};
        case 4:
            return {{"USG", 3.785411784}, {"L", 1}, {"lb", 0.628805944186}, {"kg", 1.38627980931}};
        case 5:
            return {{"USG", 3.785411784}, {"L", 1}, {"lb", 0.564986833433}, {"kg", 1.24558275403}};
        case 6:
            return {{"ft", 0.3048}, {"m", 1}, {"km", 1000}, {"nm", 1852}, {"sm", 1609.344}};
        case 7:
            return {{"lb-ft/s", 1.3558179483314}, {"kg-m/s", 9.80665}, {"W", 1},
                    {"HP", 745.69987158227}};
        case 8:
            return {{"hPa", 1}, {"inHg", 33.86389}, {"psi", 68.9475729317}, {"mmHg", 1.333224}};
        case 9: return {{"kt", 1852}, {"km/h", 1000}, {"ft/s", 1097.28}, {"m/s", 3600}};
        case kTemperatureType: return {{"°C", 0}, {"°F", 0}, {"°K", 0}};
        case 11: return {{"lb", 0.45359237}, {"kg", 1}};
        default: return {};
    }
}

InputSpec ConversionValueInput() {
    InputSpec s;
    s.index = 0;
    s.option = "value";
    s.caption = "From";
    s.toolTip = "Value to convert (-99999999 to 99999999)";
    s.maxLength = 8;
    s.kind = kKindSignedDecimal;
    s.real = true;
    s.min = -99999999;
    s.max = 99999999;
    s.note = "value to convert";
    return s;
}

double ConvertUnits(int type, int from, int to, double x) {
    if (type == kTemperatureType) {
        if (from == to) return x;
        switch (from * 3 + to) {
            case 1: return CelsiusToFahrenheit(x);             // C to F
            case 2: return x + 273.15;                         // C to K
            case 3: return FahrenheitToCelsius(x);             // F to C
            case 5: return FahrenheitToCelsius(x) + 273.15;    // F to K
            case 6: return x - 273.15;                         // K to C
            default: return CelsiusToFahrenheit(x - 273.15);   // K to F
        }
    }
    const std::vector<Unit> units = UnitsOfType(type);
    return x * units.at(static_cast<size_t>(from)).factor / units.at(static_cast<size_t>(to)).factor;
}

std::string FormatConversionResult(double y, const std::string& decSep) {
    if (y == 0) return "0";
    const double a = std::fabs(y);
    if (a >= 9.95e-5 && a < 99999999.5) {
        const std::string whole = FormatMask(std::floor(y), "0", decSep);
        const int n = static_cast<int>(whole.size());
        // Six places in all: the decimals left over by the whole part; a
        // whole part of six characters or more leaves none (and no separator).
        const std::string mask = n < 6 ? "0." + std::string(static_cast<size_t>(6 - n), '#') : "0";
        return FormatMask(y, mask, decSep);
    }
    return FormatMask(y, "0.00 E+##", decSep);
}

ConversionOutput CalculateConversion(int type, int from, int to, const std::string& valueText,
                                     const std::string& decSep) {
    ConversionOutput out;
    const std::vector<Unit> units = UnitsOfType(type);
    if (from < 0 || to < 0 || from >= static_cast<int>(units.size()) ||
        to >= static_cast<int>(units.size()))
        return out;
    double x = 0;
    if (!TextInRange(ConversionValueInput(), valueText, decSep) ||
        !ParseRealText(valueText, decSep, x))
        return out;
    out.result = FormatConversionResult(ConvertUnits(type, from, to, x), decSep);
    out.calculated = true;
    return out;
}

// ---- Angles ---------------------------------------------------------------

std::string AngleFormName(int form) {
    switch (form) {
        case kAngleDM: return "D-M";
        case kAngleDMS: return "D-M-S";
        default: return "D";
    }
}

namespace {

InputSpec AngleBox(int index, const std::string& option, const std::string& toolTip, int maxLength,
                   bool real, double max, bool mayBeEmpty, const std::string& note) {
    InputSpec s;
    s.index = index;
    s.option = option;
    s.toolTip = toolTip;
    s.maxLength = maxLength;
    s.kind = real ? kKindDecimal : kKindDigits;
    s.real = real;
    s.min = 0;
    s.max = max;
    s.mayBeEmpty = mayBeEmpty;
    s.decimals = 0;
    s.note = note;
    return s;
}

InputSpec Hidden(int index) {
    InputSpec s;
    s.index = index;
    s.maxLength = 0;
    s.mayBeEmpty = true;
    return s;
}

}  // namespace

std::array<InputSpec, 3> AngleInputs(int form) {
    switch (form) {
        case kAngleDM: {
            InputSpec minutes = AngleBox(2, "dm", "Decimal minutes (0 to 60)", 9, true, 59.999999,
                                         true, "decimal minutes");
            minutes.decimals = 6;
            return {AngleBox(1, "dm", "Degrees (0 to 180)", 3, false, 180, false, "degrees"),
                    minutes, Hidden(3)};
        }
        case kAngleDMS: {
            InputSpec seconds = AngleBox(3, "dms", "Decimal seconds (0 to 60)", 5, true, 59.99,
                                         true, "decimal seconds");
            seconds.decimals = 2;
            return {AngleBox(1, "dms", "Degrees (0 to 180)", 3, false, 180, false, "degrees"),
                    AngleBox(2, "dms", "Minutes (0 to 59)", 2, false, 59, true, "minutes"),
                    seconds};
        }
        default:
            return {AngleBox(1, "d", "Decimal degrees (0 to 180)", 14, true, 180, false,
                             "decimal degrees"),
                    Hidden(2), Hidden(3)};
    }
}

std::array<int, 3> AngleBoxWidths(int form) {
    switch (form) {
        case kAngleDM: return {400, 930, 0};
        case kAngleDMS: return {400, 310, 520};
        default: return {1410, 0, 0};
    }
}

AngleTexts FormatAngle(double degrees, const std::string& decSep) {
    AngleTexts t;
    t.d = FormatMask(degrees, "0.00000000", decSep);
    // Whole millionths of a minute, then degrees and minutes from them.
    const double microMinutes = RoundHalfEven(degrees * 60e6);
    const double dmDegrees = std::floor(microMinutes / 60e6);
    const double minutes = (microMinutes - dmDegrees * 60e6) / 1e6;
    t.dm = FormatMask(dmDegrees, "0", decSep) + " " + FormatMask(minutes, "0.000000", decSep);
    // Whole ten-thousandths of a second, then degrees, minutes and seconds.
    const double tenthMillis = RoundHalfEven(degrees * 36e6);
    const double dmsDegrees = std::floor(tenthMillis / 36e6);
    const double rest = tenthMillis - dmsDegrees * 36e6;
    const double wholeMinutes = std::floor(rest / 6e5);
    const double seconds = (rest - wholeMinutes * 6e5) / 1e4;
    t.dms = FormatMask(dmsDegrees, "0", decSep) + " " + FormatMask(wholeMinutes, "0", decSep) + " " +
            FormatMask(seconds, "0.0000", decSep);
    return t;
}

AngleOutput CalculateAngle(int form, const std::array<std::string, 3>& texts,
                           const std::string& decSep) {
    AngleOutput out;
    const std::array<InputSpec, 3> specs = AngleInputs(form);
    double d = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (specs[i].maxLength == 0) continue;
        if (!TextInRange(specs[i], texts[i], decSep)) return out;
        if (texts[i].empty()) continue;
        double v = 0;
        if (!ParseRealText(texts[i], decSep, v)) return out;
        d += i == 0 ? v : i == 1 ? v / 60 : v / 3600;
    }
    out.texts = FormatAngle(d, decSep);
    switch (form) {
        case kAngleDM:
            out.dc1 = out.texts.d;
            out.dc2 = out.texts.dms;
            break;
        case kAngleDMS:
            out.dc1 = out.texts.d;
            out.dc2 = out.texts.dm;
            break;
        default:
            out.dc1 = out.texts.dm;
            out.dc2 = out.texts.dms;
            break;
    }
    const int other1 = form == kAngleD ? kAngleDM : kAngleD;
    const int other2 = form == kAngleDMS ? kAngleDM : kAngleDMS;
    out.caption1 = AngleFormName(other1);
    out.caption2 = AngleFormName(other2);
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
