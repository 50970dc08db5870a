#include "calculators/turn_calc.h"

#include <cmath>
#include <cstdint>

#include "core/angles.h"
#include "core/geodesy.h"
#include "core/numtext.h"
#include "core/turnwind.h"

namespace tirvolo {

namespace {

constexpr double kMetresPerNm = 1852;
constexpr double kMetresPerFoot = 0.3048;

}  // namespace

InputSpec TurnTasInput() {
    InputSpec s;
    s.index = 0;
    s.option = "tas";
    s.caption = "TAS (kts)";
    s.toolTip = "True air speed (50 to 1500 kts)";
    s.maxLength = 4;
    s.kind = kKindDigits;
    s.min = 50;
    s.max = 1500;
    s.note = "kts";
    return s;
}

InputSpec TurnInterceptInput() {
    InputSpec s;
    s.index = 1;
    s.option = "intercept";
    s.caption = "Intercept angle (°)";
    s.toolTip = "Interception angle (10 to 90°)";
    s.maxLength = 2;
    s.kind = kKindDigits;
    s.min = 10;
    s.max = 90;
    s.note = "degrees";
    return s;
}

InputSpec TurnDistanceInput() {
    InputSpec s;
    s.index = 2;
    s.option = "distance";
    s.caption = "Distance (NM)";
    s.toolTip = "Distance to station at beginning of turn (5 to 50 NM)";
    s.maxLength = 4;
    s.kind = kKindDecimal;
    s.real = true;
    s.min = 5;
    s.max = 50;
    s.note = "NM";
    return s;
}

OptionGroupSpec TurnRadiusUnits() {
    OptionGroupSpec s;
    s.name = "RUnit";
    s.texts = {"NM", "m", "ft"};
    s.option = "radius-unit";
    s.words = {"nm", "m", "ft"};
    return s;
}

std::string TurnRadiusCaption(int unit) {
    switch (unit) {
        case 1: return "Radius (m)";
        case 2: return "Radius (ft)";
        default: return "Radius (NM)";
    }
}

TurnOutput CalculateTurn(const TurnInputs& in) {
    TurnOutput out;
    std::int32_t tas = 0;
    if (!TextInRange(TurnTasInput(), in.tasText, in.decSep) || !ParseIntText(in.tasText, tas))
        return out;
    const std::string& sep = in.decSep;

    double rate = 0, bank = 0, radius = 0;
    GetTurnData(tas, in.bankChoice, in.rateChoice != 0, rate, bank, radius);
    const double radiusNm = radius / kMetresPerNm;
    out.dataR[0] = FormatMask(bank, "0.0", sep);
    out.dataR[1] = FormatMask(rate, "0.00", sep);
    switch (in.radiusUnit) {
        case 1: out.dataR[2] = FormatDistance(radius, 1, 1, sep); break;
        case 2: out.dataR[2] = FormatDistance(radius / kMetresPerFoot, 1, 1, sep); break;
        default: out.dataR[2] = FormatDistance(radiusNm, 3, 3, sep); break;
    }
    // The bank is in degrees; the cosine takes radians.
    out.dataR[5] = FormatMask(1 / std::cos(bank * DEG_TO_RAD), "0.00", sep);

    std::int32_t intercept = 0;
    double distance = 0;
    if (TextInRange(TurnInterceptInput(), in.interceptText, sep) &&
        ParseIntText(in.interceptText, intercept) &&
        TextInRange(TurnDistanceInput(), in.distanceText, sep) &&
        ParseRealText(in.distanceText, sep, distance)) {
        const double theta = intercept * DEG_TO_RAD;
        const double x = std::tan(theta / 2) * radiusNm * std::sin(theta) / distance;
        if (x >= 1) {
            out.dataR[3] = "NA";
            out.dataR[4] = "NA";
        } else {
            const double a = ArcSin(x);
            const double finalDistance = (std::sin(theta - a) - x) * distance / std::sin(theta);
            out.dataR[3] = FormatMask(a * RAD_TO_DEG, "0.0", sep);
            out.dataR[4] = finalDistance > 0 ? FormatMask(finalDistance, "0.0", sep) : "past";
        }
    }
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
