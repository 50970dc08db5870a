// "Magnetic variation": everything the window shows, as plain functions of
// what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <string>

#include "core/coordinate_inputs.h"

namespace tirvolo {

// The latitude InBox(0, 1) and longitude InBox(2, 3) boxes, degrees and
// minutes only.
PointInputs MagVarPointInputs();
// InBox(4), the geodetic altitude in feet, 0 to 65000 (initial text "0").
InputSpec MagVarAltitudeInput();

// The dates the window's picker holds for a model (0 IGRF-10, 1 WMM2005:
// 2005-01-01 to 2009-12-31; 2 WMM2025: 2025-01-01 to 2029-12-31), and the
// date it starts at: today where the model is offered for today, else the
// model's first date.
CalendarDate MagVarFirstDate(int model);
CalendarDate MagVarLastDate(int model);
CalendarDate MagVarInitialDate(int model, const CalendarDate& today);

// Name of a model as the window writes it: "IGRF-10" (0), "WMM2005" (1),
// "WMM2025" (2).
std::string MagVarModelName(int model);
// "2025-07-02" (the note and the messages name dates this way).
std::string MagVarDateText(const CalendarDate& date);
// What a value is for, as the window's lblModel shows it: "WMM2025 for
// 2026-12-18"; when today is past the model's validity (the last day of its
// last year), a second line warns: "Valid 2005-2009 only: not today's
// variation".
std::string MagVarModelNote(int model, const CalendarDate& date, const CalendarDate& today);
// The message for a date the model is not offered for: "WMM2025 takes dates
// from 2025-01-01 to 2029-12-31".
std::string MagVarDateRangeText(int model);

// lblMV for a variation in degrees: "W" when it is negative, else "E",
// followed by its size with one decimal ("W0.0" for -0.04, "E0.0" for 0).
std::string MagVarText(double variation, const std::string& decSep);

struct MagVarInput {
    CoordinateTexts lat, lon;     // as typed (no seconds)
    std::string altitudeText;     // InBox(4)
    CalendarDate date{2005, 1, 1};
    int model = 0;                // OptModel: 0 IGRF-10, 1 WMM2005, 2 WMM2025
    std::string decSep = ".";
};

struct MagVarOutput {
    bool calculated = false;      // false when an input is not acceptable
    std::string variation;        // lblMV: "W1.2", "E6.2", "E0.0"
    std::string error;            // a date outside the model's: MagVarDateRangeText
};

MagVarOutput CalculateMagVar(const MagVarInput& in);

}  // namespace tirvolo
