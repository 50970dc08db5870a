#include "calculators/speed_calc.h"

#include <cmath>
#include <cstdint>

#include "core/airspeed.h"
#include "core/atmosphere.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr double kSeaLevelDensity = 1.22499915588771;  // kg/m3
constexpr double kKgM3PerSlugFt3 = 515.378818393196;
constexpr double kInverseExponent = 0.285714285714286;
constexpr double kFixedPointFactor = 0.881284854347331;
// This window's own CAS-from-Mach iteration: it switches to the supersonic
// relation once qc/p0 reaches 1 and stops at 1e-6 (MachFromCas switches on its
// first Mach estimate and stops at 1e-8).
constexpr double kCasTolerance = 1e-6;
constexpr int kMaxIterations = 1000;  // only reached for arguments outside the model

double CasFromMach(double mach, double delta) {
    const double r = ImpactPressureRatio(mach) * delta;
    double x = std::sqrt(5 * (std::pow(r + 1, kInverseExponent) - 1));
    if (r >= 1) {
        for (int i = 0; i < kMaxIterations; ++i) {
            const double next =
                kFixedPointFactor * std::sqrt((r + 1) * std::pow(1 - 1 / (7 * x * x), 2.5));
            const bool done = std::fabs(x - next) < kCasTolerance;
            x = next;
            if (done) break;
        }
    }
    return x * SOUND_SPEED_SL_KTS;
}

}  // namespace

InputSpec SpeedValueInput(int inputMode) {
    InputSpec s;
    s.index = 0;
    s.maxLength = 4;
    s.kind = kKindDigits;
    s.min = 0;
    s.max = 1500;
    s.note = "kts";
    switch (inputMode) {
        case 1:
            s.option = "tas";
            s.caption = "TAS (kts)";
            s.toolTip = "True air speed (0 to 1500 kts)";
            break;
        case 2:
            s.option = "mach";
            s.caption = "Mach number";
            s.toolTip = "Mach number (0 to 3.00)";
            s.maxLength = 5;
            s.kind = kKindDecimal;
            s.real = true;
            s.max = 3.0;
            s.decimals = 2;
            s.note = "Mach number";
            break;
        default:
            s.option = "cas";
            s.caption = "CAS (kts)";
            s.toolTip = "Calibrated air speed (0 to 1500 kts)";
            break;
    }
    return s;
}

InputSpec FlightLevelInput() {
    InputSpec s;
    s.index = 1;
    s.option = "fl";
    s.caption = "Flight Level";
    s.toolTip = "Flight level (0 to 650)";
    s.maxLength = 3;
    s.kind = kKindDigits;
    s.min = 0;
    s.max = 650;
    s.note = "flight level";
    return s;
}

std::array<std::string, 4> SpeedResultCaptions() {
    return {"CAS (kts)", "TAS (kts)", "Mach number", "EAS (kts)"};
}

SpeedUnitTexts SpeedUnitCaptions(int unitSystem) {
    if (unitSystem == 1)
        return {"TAT (°F)", "q (lb/ft2)", "Total air temperature (°F)", "Dynamic pressure (lb/ft2)"};
    return {"TAT (°C)", "q (Pa)", "Total air temperature (°C)", "Dynamic pressure (Pa)"};
}

SpeedOutput CalculateSpeed(const SpeedInput& in) {
    SpeedOutput out;
    const InputSpec box = SpeedValueInput(in.inputMode);
    double speed = 0;
    if (!TextInRange(box, in.speedText, in.decSep) || !ParseRealText(in.speedText, in.decSep, speed))
        return out;
    std::int32_t fl = 0;
    if (!TextInRange(FlightLevelInput(), in.flightLevelText, in.decSep) ||
        !ParseIntText(in.flightLevelText, fl))
        return out;

    const double h = fl * 30.48;
    std::int16_t layer = LayerIndex(h);
    const double t = IsaTemperature(h, layer) + 273.15 + in.deltaIsa;
    const double delta = PressureRatio(h, layer);
    const double a = std::sqrt(t * GAMMA_R) * 3600 / 1852;

    double cas = 0, tas = 0, m = 0;
    switch (in.inputMode) {
        case 1:
            tas = speed;
            m = tas / a;
            break;
        case 2:
            m = speed;
            tas = a * m;
            break;
        default:
            cas = speed;
            m = MachFromCas(cas, delta);
            tas = a * m;
            break;
    }
    if (in.inputMode == 1 || in.inputMode == 2) cas = CasFromMach(m, delta);

    const double sigma = delta / (t / 288.15);
    double tat = (1 + 0.2 * m * m) * t - 273.15;
    if (in.unitSystem == 1) tat = CelsiusToFahrenheit(tat);
    const double v = tas * 1852 / 3600;
    double q = sigma * kSeaLevelDensity * v * v / 2;
    if (in.unitSystem == 1) q = q / kKgM3PerSlugFt3 / 0.3048 / 0.3048;

    out.dataR[0] = FormatMask(cas, "0", in.decSep);
    out.dataR[1] = FormatMask(tas, "0", in.decSep);
    out.dataR[2] = FormatMask(m, "0.000", in.decSep);
    out.dataR[3] = m < 1 ? FormatMask(tas * std::sqrt(sigma), "0", in.decSep) : "NA";
    out.dataR[4] = FormatMask(tat, "0.0", in.decSep);
    out.dataR[5] = FormatMask(q, in.unitSystem == 1 ? "0.0" : "0", in.decSep);
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
