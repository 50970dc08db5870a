#include "calculators/magvar_calc.h"

#include <cmath>

#include "core/angles.h"
#include "core/numtext.h"

namespace tirvolo {

PointInputs MagVarPointInputs() { return MakePointInputs(0, false, "Latitude", "Longitude", ""); }

InputSpec MagVarAltitudeInput() {
    InputSpec s;
    s.index = 4;
    s.option = "altitude";
    s.caption = "Alt (ft)";
    s.toolTip = "Geodetic altitude (0 to 65000 ft)";
    s.maxLength = 5;
    s.kind = kKindDigits;
    s.min = 0;
    s.max = 65000;
    s.note = "ft";
    return s;
}

std::string MagVarModelName(int model) { return model == 0 ? "IGRF-10" : "WMM2005"; }

std::string MagVarText(double variation, const std::string& decSep) {
    return (variation < 0 ? "W" : "E") + FormatMask(std::fabs(variation), "0.0", decSep);
}

MagVarOutput CalculateMagVar(const MagVarInput& in) {
    MagVarOutput out;
    const PointInputs boxes = MagVarPointInputs();
    if (!CoordinateTextsAcceptable(boxes.lat, in.lat, in.decSep) ||
        !CoordinateTextsAcceptable(boxes.lon, in.lon, in.decSep) ||
        !InputAccepts(MagVarAltitudeInput(), in.altitudeText, in.decSep))
        return out;
    double lat = 0, lon = 0;
    std::int32_t feet = 0;
    if (!DegreesFromTexts(in.lat, in.decSep, lat) || !DegreesFromTexts(in.lon, in.decSep, lon) ||
        !ParseIntText(in.altitudeText, feet))
        return out;
    const double mv =
        GetMagVar(lat * DEG_TO_RAD, lon * DEG_TO_RAD, feet * 0.3048 / 1000, in.date, in.model);
    if (!std::isfinite(mv)) return out;
    out.variation = MagVarText(mv, in.decSep);
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
