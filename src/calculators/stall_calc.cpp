#include "calculators/stall_calc.h"

#include <cmath>
#include <cstdint>

#include "core/airspeed.h"
#include "core/atmosphere.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr double kGravity = 9.80665;                   // m/s2
constexpr double kSeaLevelDensity = 1.22499915588771;  // kg/m3
constexpr double kKgPerLb = 0.45359237;
constexpr double kMetresPerFoot = 0.3048;
constexpr double kDegToRad = 0.017453292519943278;
constexpr double kInverseExponent = 0.285714285714286;

}  // namespace

InputSpec StallInput(int index, int refMode, int unitSystem) {
    const bool us = unitSystem == 1;
    const bool ref = refMode == kStallReference;
    InputSpec s;
    s.index = index;
    const auto weightRange = [&](InputSpec& w) {
        w.maxLength = 7;
        w.kind = kKindDigits;
        w.min = us ? 1000 : 500;
        w.max = us ? 1500000 : 700000;
        w.note = us ? "lb" : "kg";
    };
    switch (index) {
        case 0:
            if (ref) {
                s.option = "mtow";
                s.caption = us ? "MTOW (lb)" : "MTOW (kg)";
                s.toolTip = us ? "Maximum takeoff weight (1000 to 1 500 000 lb)"
                               : "Maximum takeoff weight (500 to 700 000 kg)";
                weightRange(s);
            } else {
                s.option = "clmax";
                s.caption = "CL max";
                s.toolTip = "Maximum lift coefficient (0.5 to 2.5)";
                s.maxLength = 5;
                s.kind = kKindDecimal;
                s.real = true;
                s.min = 0.5;
                s.max = 2.5;
                s.decimals = 1;
                s.note = "maximum lift coefficient";
            }
            break;
        case 1:
            if (ref) {
                s.option = "vs";
                s.caption = "Vs (KCAS)";
                s.toolTip = "Stall speed at sea level and MTOW (CAS ; 20 to 300 kts)";
                s.maxLength = 3;
                s.kind = kKindDigits;
                s.min = 20;
                s.max = 300;
                s.note = "kts";
            } else {
                s.option = "wing-area";
                s.caption = us ? "Wing area (sqft)" : "Wing area (m2)";
                s.toolTip = us ? "Wing reference area (100 to 10000 sqft)"
                               : "Wing reference area (10 to 1000 m2)";
                s.maxLength = 6;
                s.kind = kKindDecimal;
                s.real = true;
                s.min = us ? 100 : 10;
                s.max = us ? 10000 : 1000;
                s.note = us ? "sqft" : "m2";
            }
            break;
        case 2:
            s.option = "altitude";
            s.caption = "Altitude (ft)";
            s.toolTip = "Geometric altitude (0 to 65000 ft)";
            s.maxLength = 5;
            s.kind = kKindDigits;
            s.max = 65000;
            s.note = "ft";
            break;
        default:
            s.index = 3;
            s.option = "weight";
            s.caption = us ? "Weight (lb)" : "Weight (kg)";
            s.toolTip = us ? "Current weight (1000 to 1 500 000 lb)"
                           : "Current weight (500 to 700 000 kg)";
            weightRange(s);
            break;
    }
    return s;
}

ScrollSpec StallBankScroll() {
    ScrollSpec s;
    s.name = "BAScroll";
    s.option = "bank";
    s.min = 0;
    s.max = 60;
    s.unit = "°";
    s.toolTip = "Bank angle (0 to 60°)";
    return s;
}

std::array<std::string, 2> StallResultCaptions() { return {"Vs (KTAS)", "Vs (KCAS)"}; }

std::array<std::string, 2> StallResultToolTips() {
    return {"Straight level stall speed (TAS, kts)", "Straight level stall speed (CAS, kts)"};
}

bool StallWeightAboveMtow(const StallInputs& in) {
    if (in.refMode != kStallReference) return false;
    const InputSpec mtow = StallInput(0, in.refMode, in.unitSystem);
    const InputSpec weight = StallInput(3, in.refMode, in.unitSystem);
    std::int32_t m = 0, w = 0;
    return TextInRange(mtow, in.texts[0], in.decSep) && TextInRange(weight, in.texts[3], in.decSep) &&
           ParseIntText(in.texts[0], m) && ParseIntText(in.texts[3], w) && w > m;
}

StallOutput CalculateStall(const StallInputs& in) {
    StallOutput out;
    double v[kStallInputs] = {};
    for (int i = 0; i < kStallInputs; ++i) {
        if (!TextInRange(StallInput(i, in.refMode, in.unitSystem), in.texts[i], in.decSep) ||
            !ParseRealText(in.texts[i], in.decSep, v[i]))
            return out;
    }
    const ScrollSpec bank = StallBankScroll();
    if (in.bank < bank.min || in.bank > bank.max || StallWeightAboveMtow(in)) return out;
    out.calculated = true;
    const bool us = in.unitSystem == 1;

    // Lift-area product K = CLmax x S (m2).
    double k = 0;
    if (in.refMode == kStallReference) {
        const double v0 = v[1] * 1852 / 3600;  // the sea-level stall speed taken as TAS, m/s
        k = 2 * v[0] * kGravity / kSeaLevelDensity / (v0 * v0);
        if (us) k *= kKgPerLb;
    } else {
        k = v[0] * v[1];
        if (us) k *= kMetresPerFoot * kMetresPerFoot;
    }
    const double z = v[2] * kMetresPerFoot;
    const double h = GeometricToGeopotential(z);
    std::int16_t layer = LayerIndex(h);
    const double t = IsaTemperature(h, layer) + 273.15;
    const double theta = t / 288.15;
    const double delta = PressureRatio(h, layer);
    const double rho = delta / theta * kSeaLevelDensity;
    double w = v[3] * kGravity;
    if (us) w *= kKgPerLb;
    const double phi = in.bank * kDegToRad;
    const double vs = std::sqrt(2 * w / k / rho) / std::sqrt(std::cos(phi));
    const double m = vs / std::sqrt(t * GAMMA_R);
    // The comparison also sends a value that is not a number (no fault is trapped) to "NA".
    if (!(m < 1)) {
        out.dataR = {"NA", "NA"};
        return out;
    }
    const double r = ImpactPressureRatio(m) * delta;
    const double cas = std::sqrt(5 * (std::pow(r + 1, kInverseExponent) - 1)) * SOUND_SPEED_SL_KTS;
    const double tas = vs * 3600 / 1852;
    if (!std::isfinite(cas) || !std::isfinite(tas)) {
        out.dataR = {"NA", "NA"};
        return out;
    }
    out.dataR[0] = FormatMask(tas, "0.0", in.decSep);
    out.dataR[1] = FormatMask(cas, "0.0", in.decSep);
    out.resultsShown = true;
    return out;
}

}  // namespace tirvolo
