#include "calculators/density_altitude_calc.h"

#include <cmath>

#include "core/atmosphere.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr double kHpaPerInHg = 33.86389;
constexpr double kPressureExponent = 5.25587611327852;
constexpr double kStationLapse = 8.41728638137735e-5;  // per metre
constexpr double kDryAir = 287.053072047065;           // J/(kg K)
constexpr double kWaterVapour = 461.495;               // J/(kg K)
constexpr double kSeaLevelDensity = 1.22499915588771;  // kg/m3

// Saturation vapour pressure over water (hPa) at t deg C.
double SaturationPressure(double t) {
    const double p =
        0.99999683 +
        t * (-0.0090826951 +
             t * (7.8736169e-5 +
                  t * (-6.1117958e-7 +
                       t * (4.3884187e-9 +
                            t * (-2.9883885e-11 +
                                 t * (2.1874425e-13 +
                                      t * (-1.7892321e-15 +
                                           t * (1.1112018e-17 + t * (-3.0994571e-20)))))))));
    return 6.1078 / std::pow(p, 8);
}

// No fault is trapped: a value that is not a finite number is shown as "NA".
std::string Shown(double v, const char* mask, const std::string& decSep) {
    return std::isfinite(v) ? FormatMask(v, mask, decSep) : "NA";
}

}  // namespace

InputSpec DensityAltitudeInput(int index, int unitSystem) {
    const bool us = unitSystem == 1;
    InputSpec s;
    s.index = index;
    switch (index) {
        case 0:
            s.option = "altitude";
            s.caption = "Altitude (ft)";
            s.toolTip = "Geometric altitude (-1500 to 15000 ft)";
            s.maxLength = 5;
            s.kind = kKindSignedDigits;
            s.min = -1500;
            s.max = 15000;
            s.note = "ft";
            break;
        case 1:
            s.option = "altimeter";
            if (us) {
                s.caption = "Alt setting (inHg)";
                s.toolTip = "Altimeter setting (25.69 to 32.01 inHg)";
                s.maxLength = 5;
                s.kind = kKindDecimal;
                s.real = true;
                s.min = 25.69;
                s.max = 32.01;
                s.decimals = 2;
                s.note = "inHg";
            } else {
                s.caption = "Alt setting (hPa)";
                s.toolTip = "Altimeter setting (870 to 1084 hPa)";
                s.maxLength = 4;
                s.kind = kKindDigits;
                s.min = 870;
                s.max = 1084;
                s.note = "hPa";
            }
            break;
        default: {
            s.index = index == 3 ? 3 : 2;
            const bool dew = s.index == 3;
            s.option = dew ? "dew-point" : "temperature";
            const std::string unit = us ? "°F" : "°C";
            s.caption = std::string(dew ? "Dew point (" : "Temperature (") + unit + ")";
            s.toolTip = std::string(dew ? "Dew point" : "Air temperature") +
                        (us ? " (-103 to 131°F)" : " (-75 to 55°C)");
            // Four characters in °F, so that -100 to -103 can be typed and every
            // temperature in °C keeps its value on a switch to °F.
            s.maxLength = us ? 4 : 3;
            s.kind = kKindSignedDigits;
            s.min = us ? -103 : -75;
            s.max = us ? 131 : 55;
            s.note = unit;
            break;
        }
    }
    return s;
}

DensityResultTexts DensityAltitudeResultTexts(int unitSystem) {
    const std::string p = unitSystem == 1 ? "inHg" : "hPa";
    return {{"Pressure (" + p + ")", "Relative humidity (%)", "Density altitude (ft)"},
            {"Actual (station) pressure (" + p + ")", "Relative humidity (%)",
             "Density altitude (ft)"}};
}

std::string DensityUnitSwitchText(int index, double value, int toUnit, const std::string& decSep) {
    if (index == 1)
        return toUnit == 1 ? FormatMask(value / kHpaPerInHg, "0.00", decSep)
                           : FormatMask(value * kHpaPerInHg, "0", decSep);
    return FormatMask(toUnit == 1 ? CelsiusToFahrenheit(value) : FahrenheitToCelsius(value), "0",
                      decSep);
}

DensityAltitudeOutput CalculateDensityAltitude(const DensityAltitudeInputs& in) {
    DensityAltitudeOutput out;
    const std::string* texts[kDensityInputs] = {&in.altitudeText, &in.altimeterText,
                                                &in.temperatureText, &in.dewPointText};
    double v[kDensityInputs] = {};
    for (int i = 0; i < kDensityInputs; ++i) {
        if (!TextInRange(DensityAltitudeInput(i, in.unitSystem), *texts[i], in.decSep) ||
            !ParseRealText(*texts[i], in.decSep, v[i]))
            return out;
    }
    out.calculated = true;
    const bool us = in.unitSystem == 1;

    const double z = v[0] * 0.3048;
    const double h = GeometricToGeopotential(z);
    const double q = us ? v[1] * kHpaPerInHg : v[1];
    double t = v[2];
    double d = v[3];
    if (d > t) {
        out.dewPointCorrected = true;
        out.dewPointText = NumberText(t, in.decSep);
        d = t;
    }
    if (us) {
        t = FahrenheitToCelsius(t);
        d = FahrenheitToCelsius(d);
    }
    const double p =
        std::pow(std::pow(q, 1 / kPressureExponent) - h * kStationLapse, kPressureExponent);
    const double es = SaturationPressure(t);
    const double e = SaturationPressure(d);
    const double rh = e * 100 / es;
    const double tk = t + 273.15;
    const double sigma =
        ((p - e) * 100 / kDryAir / tk + e * 100 / kWaterVapour / tk) / kSeaLevelDensity;
    const double da = GeopotentialToGeometric(DensityAltitude(sigma)) / 0.3048;

    out.dataR[0] = us ? Shown(p / kHpaPerInHg, "0.000", in.decSep) : Shown(p, "0.0", in.decSep);
    out.dataR[1] = std::isfinite(rh) ? FormatMask(rh, "0", in.decSep) + "%" : "NA";
    out.dataR[2] = Shown(da, "0", in.decSep);
    return out;
}

}  // namespace tirvolo
