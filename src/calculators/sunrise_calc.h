// "Sunrise and sunset": sunrise, sunset and the dawn and dusk of one kind of
// twilight for a position and a date, in UTC or in local time, as the texts
// the window shows. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/coordinate_inputs.h"
#include "core/inputspec.h"

namespace tirvolo {

// Latitude InBox(0..1) and longitude InBox(2..3), degrees and minutes.
PointInputs SunriseInputs();
// The local-time offset bar "LTOff": -12 to 12 whole hours.
ScrollSpec LocalOffsetScroll();
// The twilight list "TWCombo", in list order.
std::vector<std::string> TwilightNames();

// Frame captions for UTC or local time.
std::string SunriseFrameCaption(bool localTime);   // "Sunrise/Sunset (UTC)"
std::string TwilightFrameCaption(bool localTime);  // "Twilight (UTC)"

// The dates the picker offers: 1 January 1950 to 31 December 2050.
bool SunriseDateInRange(int year, int month, int day);
// A date "YYYY-MM-DD" within that range; false with a message when not.
bool ParseSunriseDate(const std::string& text, int& year, int& month, int& day, std::string& error);

// Messages of the error label.
inline constexpr const char* kPermanentDayNight = "Permanent day/night";

struct SunriseInput {
    CoordinateTexts lat, lon;  // the boxes as typed and the hemisphere options
    int day = 1, month = 1, year = 2000;
    int twilight = 0;          // TWCombo list index
    bool localTime = false;    // "LT" selected
    int offset = 0;            // LTOff value, hours
    std::string decSep = ".";
};

struct SunriseOutput {
    bool calculated = false;           // false when a box is not acceptable
    std::array<std::string, 4> dataR;  // sunrise, sunset, dawn, dusk
    std::string message;               // lblError
    // Times are on display: the window recalculates on option changes. Left
    // false when only "None" is shown (the window then keeps its flag as it was).
    bool timesShown = false;
};

// Sunrise and sunset at zenith 90.833 deg and the twilight's dawn and dusk,
// each brought into the day (previous-day and next-day shifts, in both
// directions, named in the message for sunrise and sunset). Without sunrise
// or sunset that day the two show "None" with "Permanent day/night", and the
// twilight times still show when that twilight occurs.
SunriseOutput CalculateSunrise(const SunriseInput& in);

}  // namespace tirvolo
