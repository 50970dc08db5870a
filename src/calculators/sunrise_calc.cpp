#include "calculators/sunrise_calc.h"

#include <cmath>

#include "core/angles.h"
#include "core/sun.h"

namespace tirvolo {

PointInputs SunriseInputs() { return MakePointInputs(0, false, "Latitude", "Longitude"); }

ScrollSpec LocalOffsetScroll() {
    ScrollSpec s;
    s.name = "LTOff";
    s.option = "local-offset";
    s.min = -12;
    s.max = 12;
    s.origin = 0;
    s.decimals = 0;
    s.unit = "h";
    s.toolTip = "Local time offset from UTC (h)";
    return s;
}

std::vector<std::string> TwilightNames() {
    return {"Civil time (aero)", "Nautical time", "Astronomical time"};
}

std::string SunriseFrameCaption(bool localTime) {
    return localTime ? "Sunrise/Sunset (Local time)" : "Sunrise/Sunset (UTC)";
}

std::string TwilightFrameCaption(bool localTime) {
    return localTime ? "Twilight (Local time)" : "Twilight (UTC)";
}

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Brings a time into 0..1440 minutes; -1 when it was moved from the previous
// day, 1 from the next, 0 when it was in the day already.
int IntoTheDay(double& minutes) {
    int shift = 0;
    while (minutes < 0) {
        minutes += 1440;
        shift = -1;
    }
    while (minutes >= 1440) {
        minutes -= 1440;
        shift = 1;
    }
    return shift;
}

std::string ShiftMessage(int riseShift, int setShift) {
    const auto day = [](int shift) { return shift < 0 ? " previous day" : " next day"; };
    if (riseShift != 0 && riseShift == setShift) return std::string("Sunrise and sunset") + day(riseShift);
    if (setShift != 0) return std::string("Sunset") + day(setShift);
    if (riseShift != 0) return std::string("Sunrise") + day(riseShift);
    return {};
}

double TwilightZenith(int index) {
    if (index == 0) return ZENITH_CIVIL;
    if (index == 1) return ZENITH_NAUTICAL;
    return ZENITH_ASTRONOMICAL;
}

// Both times of an event exist that day (they differ by more than a minute
// and by less than a whole day).
bool EventOccurs(double morning, double evening) {
    const double d = std::fabs(morning - evening);
    return d > 1 && d < 1439;
}

}  // namespace

bool SunriseDateInRange(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    if (year < 1950 || year > 2050) return false;
    return day <= DaysInMonth(year, month);
}

bool ParseSunriseDate(const std::string& text, int& year, int& month, int& day, std::string& error) {
    const auto digits = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) ||
        !digits(8, 2, d) || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) {
        error = "--date must be a calendar date YYYY-MM-DD, not '" + text + "'";
        return false;
    }
    if (!SunriseDateInRange(y, m, d)) {
        error = "--date must lie from 1950-01-01 to 2050-12-31";
        return false;
    }
    year = y;
    month = m;
    day = d;
    return true;
}

SunriseOutput CalculateSunrise(const SunriseInput& in) {
    SunriseOutput out;
    const PointInputs boxes = SunriseInputs();
    double latDeg = 0, lonDeg = 0;
    if (!CoordinateTextsAcceptable(boxes.lat, in.lat, in.decSep) ||
        !CoordinateTextsAcceptable(boxes.lon, in.lon, in.decSep) ||
        !DegreesFromTexts(in.lat, in.decSep, latDeg) || !DegreesFromTexts(in.lon, in.decSep, lonDeg) ||
        !SunriseDateInRange(in.year, in.month, in.day))
        return out;
    const double lat = latDeg * DEG_TO_RAD;
    const double lon = lonDeg * DEG_TO_RAD;
    const double shift = in.localTime ? 60.0 * in.offset : 0.0;
    out.calculated = true;

    double dawn = 0, dusk = 0;
    GetRiseDownTime(in.day, in.month, in.year, lat, lon, TwilightZenith(in.twilight), dawn, dusk);
    const bool twilightOccurs = EventOccurs(dawn, dusk);
    dawn += shift;
    dusk += shift;
    IntoTheDay(dawn);
    IntoTheDay(dusk);

    double sunrise = 0, sunset = 0;
    GetRiseDownTime(in.day, in.month, in.year, lat, lon, ZENITH_SUNRISE, sunrise, sunset);
    if (EventOccurs(sunrise, sunset)) {
        sunrise += shift;
        sunset += shift;
        const int riseShift = IntoTheDay(sunrise);
        const int setShift = IntoTheDay(sunset);
        out.message = ShiftMessage(riseShift, setShift);
        out.dataR[0] = FormatHourMin(sunrise);
        out.dataR[1] = FormatHourMin(sunset);
        // With sunrise and sunset, a twilight that never ends shows solar midnight.
        out.dataR[2] = FormatHourMin(dawn);
        out.dataR[3] = FormatHourMin(dusk);
        out.timesShown = true;
        return out;
    }
    out.dataR = {"None", "None", "None", "None"};
    out.message = kPermanentDayNight;
    // Polar night with twilight at noon: the twilight times exist.
    if (twilightOccurs) {
        out.dataR[2] = FormatHourMin(dawn);
        out.dataR[3] = FormatHourMin(dusk);
        out.timesShown = true;
    }
    return out;
}

}  // namespace tirvolo
