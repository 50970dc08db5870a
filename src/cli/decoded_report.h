// A decoded weather report in tirvolo-cli's two output forms, shared by the
// decode and weather commands.
#pragma once

#include <ostream>
#include <string>

#include "weather/metar.h"

namespace tirvolo::cli {

// The plain-English lines the weather window shows, one per line, and
// "Flight category: ..." when it is known and withCategory is set (a report
// that is not current has none).
void PrintDecodedLines(std::ostream& out, const weather::Report& report, bool withCategory = true);

// One JSON object (no line break) with the decoded fields: kind, station,
// time, the body's wind_direction, wind_speed, wind_gust, visibility_m,
// weather, clouds [{cover, height_ft, type}], temperature, dew_point,
// qnh_hpa, flight_category ..., the trends or change periods, remarks,
// not_decoded and the plain-English lines. Without withCategory (a report
// that is not current) every flight_category is null and the lines leave out
// "Flight category: ...".
std::string DecodedJson(const weather::Report& report, bool withCategory = true);

class Command;
// When --svg was given: the time line of the report's periods (a METAR's
// trend) coloured by flight category, as the weather window draws it; a
// blank picture for a report that has none. recorded: the server file's date
// line, or "".
void WriteWeatherSvg(const Command& cmd, const weather::Report& report, const std::string& recorded);

}  // namespace tirvolo::cli
