// Angle constants and the small trigonometric helpers every navigation and
// geometry routine builds on.
#pragma once

namespace tirvolo {

// The program's pi: fifteen significant digits, deliberately not the full
// double value. Every pi in the program is this one.
inline constexpr double PI_VALUE = 3.14159265358979;
inline constexpr double DEG_TO_RAD = 0.017453292519943278;  // PI_VALUE / 180
inline constexpr double RAD_TO_DEG = 57.29577951308238;     // 180 / PI_VALUE

// Int(x): the largest integer not greater than x, as a double.
double IntPart(double x);

// a - Int(a / b) * b: for b > 0 the result lies in [0, b) whatever the sign of a.
double Modulo(double a, double b);

// Four-quadrant arc tangent, y first; 0 for (0, 0); the negative x axis gives +pi.
double Atan2(double y, double x);

// Arc sine and arc cosine built from arc tangent and square root; arguments that
// rounding pushed outside -1..1 are clamped instead of failing.
double ArcSin(double x);
double ArcCos(double x);

// Brings an angle in degrees into 0..360 with exactly one correction of 360.
double Norm360(double a);

}  // namespace tirvolo
