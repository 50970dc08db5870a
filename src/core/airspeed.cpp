#include "core/airspeed.h"

#include <cmath>

#include "core/atmosphere.h"

namespace tirvolo {

namespace {

constexpr double kSubsonicFactor = 0.2;         // (gamma - 1) / 2
constexpr double kSubsonicExponent = 3.5;       // gamma / (gamma - 1)
constexpr double kRayleighFactor = 166.921580093168;
constexpr double kInverseExponent = 0.285714285714286;  // (gamma - 1) / gamma
constexpr double kTwoOverGammaMinusOne = 5;
constexpr double kFixedPointFactor = 0.881284854347331;
constexpr double kMachTolerance = 1e-8;
// The fixed point converges in a few dozen steps over every speed the windows
// accept; the cap only ends the loop on arguments outside the model (NaN,
// infinite impact pressure) instead of spinning for ever.
constexpr int kMaxIterations = 1000;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kKelvin = 273.15;

}  // namespace

double ImpactPressureRatio(double mach) {
    if (mach < 1) return std::pow(1 + kSubsonicFactor * mach * mach, kSubsonicExponent) - 1;
    return kRayleighFactor * std::pow(mach, 7) / std::pow(7 * mach * mach - 1, 2.5) - 1;
}

double MachFromCas(double cas, double delta) {
    const double x = cas / SOUND_SPEED_SL_KTS;
    const double q = ImpactPressureRatio(x) / delta;
    double m = std::sqrt(kTwoOverGammaMinusOne * (std::pow(q + 1, kInverseExponent) - 1));
    if (m >= 1) {
        for (int i = 0; i < kMaxIterations; ++i) {
            const double next =
                kFixedPointFactor * std::sqrt((q + 1) * std::pow(1 - 1 / (7 * m * m), 2.5));
            const bool done = std::fabs(m - next) < kMachTolerance;
            m = next;
            if (done) break;
        }
    }
    return m;
}

double TasFromCas(double cas, double altitudeFt, double deltaIsa) {
    const double h = altitudeFt * kMetresPerFoot;
    std::int16_t layer = LayerIndex(h);
    const double delta = PressureRatio(h, layer);
    const double t = IsaTemperature(h, layer) + kKelvin + deltaIsa;
    const double m = MachFromCas(cas, delta);
    return std::sqrt(t * GAMMA_R) * m * 3600 / 1852;
}

double TasFromMach(double mach, double altitudeFt, double deltaIsa) {
    const double h = altitudeFt * kMetresPerFoot;
    const double t = IsaTemperature(h) + kKelvin + deltaIsa;
    return std::sqrt(t * GAMMA_R) * mach * 3600 / 1852;
}

double ChangeoverAltitude(double cas, double mach) {
    const double q0 = ImpactPressureRatio(cas / SOUND_SPEED_SL_KTS);
    const double q = ImpactPressureRatio(mach);
    if (q0 == 0 || q == 0) return -1;
    const double delta = q0 / q;
    if (delta > 1) return -1;
    if (delta < LayerPressRatio[2]) return -2;
    return PressureAltitude(delta);
}

}  // namespace tirvolo
