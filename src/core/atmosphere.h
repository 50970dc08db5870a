// International Standard Atmosphere (U.S. Standard Atmosphere 1976 layers up to
// 84852 m geopotential): layer tables, temperature and pressure ratio at a
// geopotential altitude, geometric/geopotential conversion, the pressure- and
// density-altitude inverses and the temperature-scale conversions.
//
// Units: geopotential metres, kelvin or degrees Celsius as stated, pressure
// ratios relative to the sea-level standard pressure. The routines do not check
// their arguments; callers keep altitudes below 84852 m and ratios positive.
#pragma once

#include <array>
#include <cstdint>

namespace tirvolo {

inline constexpr int kAtmosphereLayers = 7;

// Layer i spans LayerBase[i] .. LayerBase[i + 1]; LayerBase[7] (84852 m) is
// only the top of layer 6. Statically initialised; InitAtmosphereTables writes
// the same values again.
extern std::array<double, kAtmosphereLayers + 1> LayerBase;   // m, geopotential
extern std::array<double, kAtmosphereLayers> LayerTemp;       // K at the base
extern std::array<double, kAtmosphereLayers> LayerLapse;      // K per m
extern std::array<double, kAtmosphereLayers> LayerPressRatio; // p / p0 at the base

void InitAtmosphereTables();

// Layer number of a geopotential altitude: 0 below 11000 m (negative
// altitudes included), a value on a base belongs to the layer above, 7 at or
// above 84852 m (no layer data).
std::int16_t LayerIndex(double h);

// Standard temperature (deg C) and pressure ratio at geopotential altitude h.
// `layer` is in and out: -1 makes the routine compute LayerIndex(h) and write
// it back; any other value is used as given. A layer outside 0..6 has no data
// and gives NaN.
double IsaTemperature(double h, std::int16_t& layer);
double PressureRatio(double h, std::int16_t& layer);
// The same, computing the layer.
double IsaTemperature(double h);
double PressureRatio(double h);

double GeometricToGeopotential(double z);
double GeopotentialToGeometric(double h);

// Pressure altitude in feet for a pressure ratio (the two lowest layers; above
// 20000 m the isothermal formula simply continues).
double PressureAltitude(double delta);
// Density altitude in geopotential metres for a density ratio.
double DensityAltitude(double sigma);

// 1 - e^x, by its series for |x| <= 0.01.
double OneMinusExp(double x);

double CelsiusToFahrenheit(double c);
double FahrenheitToCelsius(double f);

}  // namespace tirvolo
