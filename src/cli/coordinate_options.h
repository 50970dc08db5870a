// Command-line options for coordinates and dates, shared by the commands of
// the windows that take them: a point "--from LAT,LON", a single coordinate
// "--lat N48:51", and an ISO date "--date 2005-01-01". The coordinate parts
// are checked against the same box descriptions the windows use.
#pragma once

#include <optional>
#include <string>

#include "cli/command.h"
#include "core/coordinate_inputs.h"
#include "pictures/route_picture.h"

namespace tirvolo::cli {

// --<point.option> LAT,LON.
void AddPointOption(Command& c, const PointInputs& point, const std::string& what);
// The point's box texts; UsageError when it is missing or not acceptable.
void PointOption(const Command& c, const PointInputs& point, CoordinateTexts& lat,
                 CoordinateTexts& lon);

// --<name> for one latitude or longitude ("N48:51", "E002:21").
void AddCoordinateOption(Command& c, const std::string& name, const CoordinateBoxes& boxes,
                         const std::string& what);
CoordinateTexts CoordinateOption(const Command& c, const std::string& name,
                                 const CoordinateBoxes& boxes);

// A coordinate as the windows show it ("N44 59 28.59") written as the options
// take it ("N44:59:28.59"); any other text ("Not calculable") unchanged.
std::string CommandLineCoordinate(const std::string& shown);

// Writes --svg of a route (tracks, point): the route on the world map, or an
// empty picture when there is none.
void WriteRouteSvg(const Command& c, const std::optional<pictures::RoutePicture>& route);

// --<name> YYYY-MM-DD; what ends the help ("the date: ...").
void AddDateOption(Command& c, const std::string& name, const std::string& what);
// The date within first..last, or fallback when the option is not given; the
// message of a date out of range names rangeName's range when given ("--date
// must be a date YYYY-MM-DD from 2025-01-01 to 2029-12-31, the dates of
// WMM2025").
CalendarDate DateOption(const Command& c, const std::string& name, const CalendarDate& first,
                        const CalendarDate& last, const CalendarDate& fallback,
                        const std::string& rangeName = "");
// Today's date on this computer's clock.
CalendarDate Today();

// --<name> igrf10|wmm2005|wmm2025: a geomagnetic model, by default the newest
// (WMM2025), as for a new user.
void AddModelChoice(Command& c, const std::string& name, const std::string& what);
// The chosen model's place (0 IGRF-10, 1 WMM2005, 2 WMM2025).
int ModelChoice(const Command& c, const std::string& name);
// A strict YYYY-MM-DD Gregorian date.
bool ParseIsoDate(const std::string& text, CalendarDate& date);
std::string IsoDateText(const CalendarDate& date);

// --mv-year Y and --mv-model igrf10|wmm2005|wmm2025: the year (1 January) and
// model of automatically computed variations, as the settings DefMVYear and
// DefMVModel give them to the windows. The year must be one of the model's
// (2005 to 2009, or 2025 to 2029 for WMM2025); left out, both are a new
// user's: WMM2025 and this year (within 2025 to 2029), or for an older model
// given alone its first year, 2005.
void AddVariationSettings(Command& c);
void VariationSettings(const Command& c, int& year, int& model);

}  // namespace tirvolo::cli
