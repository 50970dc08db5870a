// Coordinates as the windows take them: a latitude and a longitude, each as a
// degree box, a minute box and (in some windows) a second box, plus a
// hemisphere option pair whose index 0 is N or E. This file holds what does
// not need a window: the boxes' descriptions, the conversion between the box
// texts and signed degrees (north and east positive), the command-line form
// ("N48:51:29.88", "E002:21:03", "N48:51") and the automatic magnetic
// variation at a point.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/geomag.h"
#include "core/inputspec.h"

namespace tirvolo {

// The boxes of one coordinate (latitude or longitude).
struct CoordinateBoxes {
    bool isLongitude = false;
    bool withSeconds = true;
    // degrees, minutes, seconds; seconds is unused without second boxes.
    std::array<InputSpec, 3> parts;
};

// The boxes of a point.
struct PointInputs {
    CoordinateBoxes lat;
    CoordinateBoxes lon;
    std::string option;  // command-line option of the point ("from"), "" when none
};

// Boxes of a latitude or longitude with their indexes from firstIndex on
// (degrees, minutes, then seconds where present). Tool tips read
// "<what> degrees (0 to 89)", "<what> minutes (0 to 59)", "<what> seconds (0
// to 59.99)" (0 to 179 for the degrees of a longitude). Degrees are required
// digits (at most 2 or 3), minutes optional digits (2), seconds an optional
// unsigned decimal (5 characters, 0 to 59.99).
CoordinateBoxes MakeCoordinateBoxes(int firstIndex, bool isLongitude, bool withSeconds,
                                    const std::string& what);

// A point whose latitude boxes start at firstIndex and whose longitude boxes
// follow directly: e.g. 0, 1, 2 and 3, 4, 5 with seconds.
PointInputs MakePointInputs(int firstIndex, bool withSeconds, const std::string& latWhat,
                            const std::string& lonWhat, const std::string& option = "");

// Every box of a point, latitude first (for a window's load handler: the
// boxes that may be empty start acceptable).
std::vector<InputSpec> AllBoxes(const PointInputs& point);

// The box texts of one coordinate and its hemisphere (true: S or W).
struct CoordinateTexts {
    bool negative = false;
    std::string degrees;
    std::string minutes;
    std::string seconds;  // "" without second boxes
};

// Whether every box would accept its text (typed key by key) and validate.
bool CoordinateTextsAcceptable(const CoordinateBoxes& boxes, const CoordinateTexts& texts,
                               std::string_view decSep);

// Signed degrees from acceptable box texts: degrees + minutes / 60 + seconds /
// 3600, an empty minute or second box counting 0, negative for S or W.
// Returns false (out unchanged) when a text is not a number.
bool DegreesFromTexts(const CoordinateTexts& texts, std::string_view decSep, double& out);

// The box texts for a coordinate in tenths of an arc-second (36000 per
// degree), as a waypoint fills them: no leading zeros; with seconds the
// seconds carry one decimal ("30.5", "0.0"); without seconds the minutes are
// rounded to the nearest minute (30 seconds and more go up, carrying into the
// degrees).
CoordinateTexts TextsFromTenths(std::int32_t tenthsOfArcSecond, bool withSeconds,
                                std::string_view decSep);
// The same for signed degrees, rounded to the nearest tenth of an arc-second.
CoordinateTexts TextsFromDegrees(double degrees, bool withSeconds, std::string_view decSep);

// The command-line form of a coordinate: the hemisphere letter (N/S for a
// latitude, E/W for a longitude, either case) directly followed by the box
// texts separated by ":", e.g. "N48:51:29.88", "E002:21:03", "N48:51", "N48".
// Numbers use ".". Each part must be what its box takes; false with a message
// naming the part when not.
bool ParseCoordinateText(const CoordinateBoxes& boxes, std::string_view text,
                         CoordinateTexts& texts, std::string& error);
// A point "LAT,LON", e.g. "N48:51:29.88,E002:21:03".
bool ParsePointText(const PointInputs& point, std::string_view text, CoordinateTexts& lat,
                    CoordinateTexts& lon, std::string& error);
// What the command line takes, in words, for help texts.
std::string PointFormText(const PointInputs& point);

// Magnetic variation (degrees, east positive) that the navigation windows use
// when they compute it themselves: at the point (signed degrees), height 0,
// on the given date with the given model (0 IGRF-10, 2 WMM2025, else WMM2005). A latitude
// beyond 89.98 degrees is taken as 89 degrees 59 minutes, inside the model's
// domain.
double AutomaticMagVar(double latDegrees, double lonDegrees, const CalendarDate& date, int model);

}  // namespace tirvolo
