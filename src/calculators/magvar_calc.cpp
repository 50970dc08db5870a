#include "calculators/magvar_calc.h"

#include <cmath>
#include <cstdio>

#include "core/angles.h"
#include "core/geomag.h"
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

CalendarDate MagVarFirstDate(int model) { return MagModelOf(model).FirstDate(); }
CalendarDate MagVarLastDate(int model) { return MagModelOf(model).LastDate(); }
CalendarDate MagVarInitialDate(int model, const CalendarDate& today) {
    return MagModelOf(model).InitialDate(today);
}

std::string MagVarModelName(int model) { return MagModelOf(model).Name(); }

std::string MagVarDateText(const CalendarDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string MagVarModelNote(int model, const CalendarDate& date, const CalendarDate& today) {
    const MagModel& m = MagModelOf(model);
    std::string note = m.Name() + " for " + MagVarDateText(date);
    if (DateBefore(m.LastDate(), today) || DateBefore(m.LastDate(), date))
        note += "\nValid " + m.YearsText() + " only: not today's variation";
    return note;
}

std::string MagVarDateRangeText(int model) {
    const MagModel& m = MagModelOf(model);
    return m.Name() + " takes dates from " + MagVarDateText(m.FirstDate()) + " to " +
           MagVarDateText(m.LastDate());
}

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
    if (!MagModelOf(in.model).Offers(in.date)) {
        out.error = MagVarDateRangeText(in.model);
        return out;
    }
    const double mv =
        GetMagVar(lat * DEG_TO_RAD, lon * DEG_TO_RAD, feet * 0.3048 / 1000, in.date, in.model);
    if (!std::isfinite(mv)) return out;
    out.variation = MagVarText(mv, in.decSep);
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
