#include "calculators/changeover_calc.h"

#include <cmath>

#include "core/airspeed.h"
#include "core/numtext.h"

namespace tirvolo {

InputSpec ChangeoverIasInput() {
    InputSpec s;
    s.index = 0;
    s.option = "ias";
    s.caption = "IAS (kts)";
    s.toolTip = "Indicated air speed (50 to 1500 kts)";
    s.maxLength = 4;
    s.kind = kKindDigits;
    s.min = 50;
    s.max = 1500;
    s.note = "kts";
    return s;
}

InputSpec ChangeoverMachInput() {
    InputSpec s;
    s.index = 1;
    s.option = "mach";
    s.caption = "Mach number";
    s.toolTip = "Mach number (0.05 to 3.00)";
    s.maxLength = 5;
    s.kind = kKindDecimal;
    s.real = true;
    s.min = 0.05;
    s.max = 3.0;
    s.decimals = 2;
    s.note = "Mach number";
    return s;
}

std::array<std::string, 2> ChangeoverResultCaptions() {
    return {"Pressure Altitude (ft)", "Flight level"};
}

long long ChangeoverFlightLevel(double altitudeFt) {
    long long n = static_cast<long long>(RoundHalfEven(altitudeFt / 100));
    const long long r = ((n % 5) + 5) % 5;
    if (r > 2)
        n += 5 - r;
    else
        n -= r;
    return n;
}

ChangeoverOutput CalculateChangeover(const ChangeoverInput& in) {
    ChangeoverOutput out;
    double ias = 0, mach = 0;
    if (!TextInRange(ChangeoverIasInput(), in.iasText, in.decSep) ||
        !ParseRealText(in.iasText, in.decSep, ias))
        return out;
    if (!TextInRange(ChangeoverMachInput(), in.machText, in.decSep) ||
        !ParseRealText(in.machText, in.decSep, mach))
        return out;
    out.calculated = true;

    const double co = ChangeoverAltitude(ias, mach);
    // A value that is not a number (no fault is trapped) counts as no changeover.
    if (co == -1 || !std::isfinite(co)) {
        out.dataR = {"NA", "NA"};
        out.error = kNoChangeoverText;
        return out;
    }
    if (co == -2) {
        out.dataR = {">65000", ">650"};
        return out;
    }
    out.dataR[0] = FormatMask(co, "0", in.decSep);
    out.dataR[1] = std::to_string(ChangeoverFlightLevel(co));
    return out;
}

}  // namespace tirvolo
