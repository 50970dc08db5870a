#include "calculators/atmosphere_calc.h"

#include <cmath>

#include "core/airspeed.h"
#include "core/atmosphere.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr double kStdPressureHpa = 1013.25;
constexpr double kHpaPerInHg = 33.86389;
constexpr double kSeaLevelDensity = 1.22499915588771;  // kg/m3
constexpr double kKgM3PerSlugFt3 = 515.378818393196;
constexpr double kMetresPerFoot = 0.3048;

}  // namespace

InputSpec AtmosphereAltitudeInput(int altUnits, int altType) {
    InputSpec s;
    s.index = 0;
    s.option = "altitude";
    s.maxLength = 6;
    s.kind = kKindSignedDigits;
    const std::string unit = altUnits == 1 ? "m" : "ft";
    if (altUnits == 1) {
        s.min = -500;
        s.max = altType == 1 ? 84852 : 85999;
    } else {
        s.min = -1500;
        s.max = altType == 1 ? 278385 : 282150;
    }
    s.caption = "Altitude (" + unit + ")";
    s.toolTip = std::string(altType == 1 ? "Geopotential altitude " : "Geometric altitude ") + "(" +
                std::to_string(static_cast<int>(s.min)) + " to " +
                std::to_string(static_cast<int>(s.max)) + " " + unit + ")";
    s.note = unit + (altType == 1 ? ", geopotential altitude" : ", true altitude");
    return s;
}

AtmosphereCaptions AtmosphereUnitCaptions(int unitSystem) {
    if (unitSystem == 1)
        return {{"Temperature (°F)", "Pressure (inHg)", "Density (sl/ft3)", "Sound (kts)"},
                "MSLP (inHg)"};
    return {{"Temperature (°C)", "Pressure (hPa)", "Density (kg/m3)", "Sound (km/h)"},
            "MSLP (hPa)"};
}

ScrollSpec MslpScroll(int unitSystem) {
    ScrollSpec s;
    s.name = "MSLPScroll";
    s.option = "mslp";
    s.toolTip = "Mean sea level pressure (hPa or inHg)";
    if (unitSystem == 1) {
        s.min = -423;  // 25.69 inHg
        s.max = 209;   // 32.01 inHg
        s.origin = 2992;
        s.decimals = 2;
        s.unit = "inHg";
    } else {
        s.min = -143;  // 870 hPa
        s.max = 71;    // 1084 hPa
        s.origin = 1013;
        s.unit = "hPa";
    }
    return s;
}

std::string MslpReadout(int scrollValue, int unitSystem, const std::string& decSep) {
    if (scrollValue == 0) return "Std";
    const ScrollSpec spec = MslpScroll(unitSystem);
    return FormatMask(ScrollShownValue(spec, scrollValue), unitSystem == 1 ? "0.00" : "0", decSep);
}

std::array<std::string, 7> AtmosphereMasks(int unitSystem, bool scientific) {
    std::array<std::string, 7> m;
    m[0] = m[3] = "0.0";
    if (scientific) {
        m[1] = m[2] = m[4] = m[5] = m[6] = "0.0000E+0";
    } else {
        m[4] = m[5] = m[6] = "0.0000000";
        m[1] = unitSystem == 1 ? "0.0000" : "0.000";
        m[2] = unitSystem == 1 ? "0.0000000" : "0.000000";
    }
    return m;
}

AtmosphereOutput CalculateAtmosphere(const AtmosphereInput& in) {
    AtmosphereOutput out;
    const InputSpec spec = AtmosphereAltitudeInput(in.altUnits, in.altType);
    std::int32_t typed = 0;
    if (!TextInRange(spec, in.altitudeText, in.decSep) || !ParseIntText(in.altitudeText, typed))
        return out;

    double a = typed;
    if (in.altUnits == 0) a = a * kMetresPerFoot;
    const double h = in.altType == 1 ? a : GeometricToGeopotential(a);
    std::int16_t layer = LayerIndex(h);
    // 84852 m geopotential, the top of the model, is accepted; LayerIndex puts it
    // in the empty layer above, so take it as the top of the layer it closes.
    if (layer >= kAtmosphereLayers) layer = kAtmosphereLayers - 1;

    double deltaT = 0;
    double p0 = kStdPressureHpa;
    if (in.nonStandard) {
        deltaT = in.deltaIsa;
        if (in.mslp != 0)
            p0 = in.unitSystem == 1 ? (29.92 + in.mslp * 0.01) * kHpaPerInHg : 1013.0 + in.mslp;
    }

    double t = IsaTemperature(h, layer) + deltaT;
    const double theta = (t + 273.15) / 288.15;
    double p = p0 * PressureRatio(h, layer);
    const double delta = p / kStdPressureHpa;
    const double sigma = delta / theta;
    double rho = sigma * kSeaLevelDensity;
    double c = std::sqrt((t + 273.15) * GAMMA_R) * 3.6;

    if (in.unitSystem == 1) {
        t = CelsiusToFahrenheit(t);
        p = p / kHpaPerInHg;
        rho = rho / kKgM3PerSlugFt3;
        c = c / 1.852;
    }

    const auto masks = AtmosphereMasks(in.unitSystem, in.scientific);
    const double values[7] = {t, p, rho, c, theta, delta, sigma};
    for (int i = 0; i < 7; ++i) out.dataR[i] = FormatMask(values[i], masks[i], in.decSep);
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
