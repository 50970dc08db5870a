// A decoded weather report in tirvolo-cli's two output forms, shared by the
// decode and weather commands.
#pragma once

#include <ostream>
#include <string>

#include "weather/metar.h"

namespace tirvolo::cli {

// The plain-English lines the weather window shows, one per line, and
// "Flight category: ..." when it is known.
void PrintDecodedLines(std::ostream& out, const weather::Report& report);

// One JSON object (no line break) with the decoded fields: kind, station,
// time, the body's wind_direction, wind_speed, wind_gust, visibility_m,
// weather, clouds [{cover, height_ft, type}], temperature, dew_point,
// qnh_hpa, flight_category ..., the trends or change periods, remarks,
// not_decoded and the plain-English lines.
std::string DecodedJson(const weather::Report& report);

}  // namespace tirvolo::cli
