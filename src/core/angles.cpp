#include "core/angles.h"

#include <cmath>

namespace tirvolo {

double IntPart(double x) { return std::floor(x); }

double Modulo(double a, double b) { return a - IntPart(a / b) * b; }

double Atan2(double y, double x) {
    if (x > 0) return std::atan(y / x);
    if (x < 0) return y >= 0 ? std::atan(y / x) + PI_VALUE : std::atan(y / x) - PI_VALUE;
    if (y > 0) return PI_VALUE / 2;
    if (y < 0) return -PI_VALUE / 2;
    return 0;
}

double ArcSin(double x) {
    if (std::fabs(x) >= 1) return (x > 0 ? 1 : -1) * PI_VALUE / 2;
    return 2 * std::atan(x / (std::sqrt(1 - x * x) + 1));
}

double ArcCos(double x) {
    if (x < -1) return PI_VALUE;
    if (x > 1) return 0;
    if (x < 0) return PI_VALUE - 2 * std::atan(std::sqrt((1 + x) / (1 - x)));
    return 2 * std::atan(std::sqrt((1 - x) / (1 + x)));
}

double Norm360(double a) {
    if (a < 0) return a + 360;
    if (a < 360) return a;
    return a - 360;
}

}  // namespace tirvolo
