// Compressible-flow relations between calibrated airspeed, Mach number and true
// airspeed in the standard atmosphere, and the CAS/Mach changeover altitude.
// Speeds in knots; altitudes in feet of pressure altitude (used as geopotential
// altitude after conversion to metres); temperature deviations in deg C.
#pragma once

namespace tirvolo {

// Sea-level standard speed of sound, knots.
inline constexpr double SOUND_SPEED_SL_KTS = 661.478827231624;
// gamma R, m^2/(s^2 K): the speed of sound is sqrt(GAMMA_R * T) m/s, T in kelvin.
inline constexpr double GAMMA_R = 401.874300865891;

// Impact pressure over static pressure, qc / p, for a Mach number. With
// CAS / SOUND_SPEED_SL_KTS in place of the Mach number it gives qc / p0.
double ImpactPressureRatio(double mach);

// Mach number for a calibrated airspeed at the pressure ratio delta.
double MachFromCas(double cas, double delta);

// True airspeed for a calibrated airspeed or a Mach number at an altitude and a
// temperature deviation (which changes the speed of sound, not the pressure).
double TasFromCas(double cas, double altitudeFt, double deltaIsa);
double TasFromMach(double mach, double altitudeFt, double deltaIsa);

// Altitude (ft) where cas and mach give the same impact pressure; -1 when there
// is none (zero speed, or below sea level); -2 when it lies above 20000 m.
double ChangeoverAltitude(double cas, double mach);

}  // namespace tirvolo
