#include "core/atmosphere.h"

#include <cmath>
#include <limits>

namespace tirvolo {

namespace {

constexpr std::array<double, kAtmosphereLayers + 1> kBase = {
    0, 11000, 20000, 32000, 47000, 51000, 71000, 84852};
constexpr std::array<double, kAtmosphereLayers> kTemp = {
    288.15, 216.65, 216.65, 228.65, 270.65, 270.65, 214.65};
constexpr std::array<double, kAtmosphereLayers> kLapse = {
    -0.0065, 0, 0.001, 0.0028, 0, -0.0028, -0.002};
constexpr std::array<double, kAtmosphereLayers> kPressRatio = {
    1.0,
    0.223361105092158,
    0.0540329501078488,
    0.00856667835929168,
    0.00109456013377711,
    0.000660635313285837,
    3.90468337334393e-05};

// g0 M / R*, K per m.
constexpr double kHydrostatic = 0.0341631947363104;
// kHydrostatic / 216.65: exponential scale of the isothermal layer above 11000 m.
constexpr double kIsothermalScale = 0.0001576884132763;
// kHydrostatic / 0.0065, and the same minus 1.
constexpr double kPressureExponent = 5.25587611327852;
constexpr double kDensityExponent = 4.25587611327852;
// Density ratio at 11000 m.
constexpr double kSigma11000 = 0.297075940144498;
constexpr double kT0 = 288.15;
constexpr double kLapse0 = 0.0065;
constexpr double kKelvin = 273.15;
constexpr double kEarthRadius = 6356766;
constexpr double kMetresPerFoot = 0.3048;

bool HasLayerData(std::int16_t layer) { return layer >= 0 && layer < kAtmosphereLayers; }

}  // namespace

constinit std::array<double, kAtmosphereLayers + 1> LayerBase = kBase;
constinit std::array<double, kAtmosphereLayers> LayerTemp = kTemp;
constinit std::array<double, kAtmosphereLayers> LayerLapse = kLapse;
constinit std::array<double, kAtmosphereLayers> LayerPressRatio = kPressRatio;

void InitAtmosphereTables() {
    LayerBase = kBase;
    LayerTemp = kTemp;
    LayerLapse = kLapse;
    LayerPressRatio = kPressRatio;
}

std::int16_t LayerIndex(double h) {
    std::int16_t i = 0;
    while (i < kAtmosphereLayers && h >= LayerBase[i + 1]) ++i;
    return i;
}

double IsaTemperature(double h, std::int16_t& layer) {
    if (layer == -1) layer = LayerIndex(h);
    if (!HasLayerData(layer)) return std::numeric_limits<double>::quiet_NaN();
    return (h - LayerBase[layer]) * LayerLapse[layer] + LayerTemp[layer] - kKelvin;
}

double PressureRatio(double h, std::int16_t& layer) {
    if (layer == -1) layer = LayerIndex(h);
    if (!HasLayerData(layer)) return std::numeric_limits<double>::quiet_NaN();
    const double tb = LayerTemp[layer];
    const double lapse = LayerLapse[layer];
    if (lapse != 0) {
        const double t = (h - LayerBase[layer]) * lapse + tb;
        return LayerPressRatio[layer] * std::pow(t / tb, -kHydrostatic / lapse);
    }
    return LayerPressRatio[layer] * std::exp((-kHydrostatic / tb) * (h - LayerBase[layer]));
}

double IsaTemperature(double h) {
    std::int16_t layer = -1;
    return IsaTemperature(h, layer);
}

double PressureRatio(double h) {
    std::int16_t layer = -1;
    return PressureRatio(h, layer);
}

double GeometricToGeopotential(double z) { return z - z * z / (z + kEarthRadius); }

double GeopotentialToGeometric(double h) { return h + h * h / (kEarthRadius - h); }

double PressureAltitude(double delta) {
    double h;
    if (delta <= LayerPressRatio[1])
        h = std::log(LayerPressRatio[1] / delta) / kIsothermalScale + 11000;
    else
        h = OneMinusExp(std::log(delta) / kPressureExponent) * kT0 / kLapse0;
    return h / kMetresPerFoot;
}

double DensityAltitude(double sigma) {
    if (sigma <= kSigma11000) return std::log(kSigma11000 / sigma) / kIsothermalScale + 11000;
    return OneMinusExp(std::log(sigma) / kDensityExponent) * kT0 / kLapse0;
}

double OneMinusExp(double x) {
    if (std::fabs(x) <= 0.01) {
        const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x, x6 = x5 * x;
        return -(x + x2 / 2 + x3 / 6 + x4 / 24 + x5 / 120 + x6 / 720);
    }
    return 1 - std::exp(x);
}

double CelsiusToFahrenheit(double c) { return c * 1.8 + 32; }

double FahrenheitToCelsius(double f) { return (f - 32) / 1.8; }

}  // namespace tirvolo
