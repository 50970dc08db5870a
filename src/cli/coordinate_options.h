// Command-line options for coordinates and dates, shared by the commands of
// the windows that take them: a point "--from LAT,LON", a single coordinate
// "--lat N48:51", and an ISO date "--date 2005-01-01". The coordinate parts
// are checked against the same box descriptions the windows use.
#pragma once

#include <string>

#include "cli/command.h"
#include "core/coordinate_inputs.h"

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

// --<name> YYYY-MM-DD within first..last.
void AddDateOption(Command& c, const std::string& name, const CalendarDate& first,
                   const CalendarDate& last, const std::string& what);
// The date, or fallback when the option is not given.
CalendarDate DateOption(const Command& c, const std::string& name, const CalendarDate& first,
                        const CalendarDate& last, const CalendarDate& fallback);
// A strict YYYY-MM-DD Gregorian date.
bool ParseIsoDate(const std::string& text, CalendarDate& date);
std::string IsoDateText(const CalendarDate& date);

// --mv-year Y (2005 to 2009, default 2005) and --mv-model igrf10|wmm2005: the
// year (1 January) and model of automatically computed variations, as the
// settings DefMVYear and DefMVModel give them to the windows.
void AddVariationSettings(Command& c);
void VariationSettings(const Command& c, int& year, int& model);

}  // namespace tirvolo::cli
