// The airport weather's picture: a TAF's base forecast and each change period
// (FM, BECMG, TEMPO, PROB, INTER) on a UTC time line over the validity, each
// bar coloured by the period's flight category, the hours marked and the
// current time as a line; for a METAR, its trend the same way over the two
// hours after the observation. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/canvas.h"
#include "weather/metar.h"

namespace tirvolo::pictures {

struct TimelineBar {
    int row = 0;
    std::int64_t from = 0, to = 0;  // UtcSeconds
    weather::FlightCategory category = weather::FlightCategory::kUnknown;
};

struct WeatherTimeline {
    std::string title;               // "TAF LFPG 181100Z 1812/1918"
    std::int64_t start = 0, end = 0;  // the axis, UtcSeconds
    std::vector<std::string> rows;   // "Base", "TEMPO", "PROB30", ...
    std::vector<TimelineBar> bars;
    std::optional<std::int64_t> now;  // the current time, when on the axis
};

// The time line of a decoded report. recorded is the server file's date line
// ("2026/12/18 10:51", or "" when there is none) that places the report's
// days in a month; now is the computer's clock (UtcSeconds). None for a NIL
// or cancelled report, a METAR without a trend, or a report whose times
// cannot be placed.
//
// A period's category is that of its conditions where it gives them and of
// the conditions prevailing before it (the base forecast, the last FM, the
// BECMG groups so far) for what it leaves out: "TEMPO 1815/1818 3000 SHRA"
// keeps the clouds forecast before it. A report that is not current (see
// AgeOfReport) has its bars grey, of no category.
std::optional<WeatherTimeline> BuildWeatherTimeline(const weather::Report& report, std::string_view recorded,
                                                    std::int64_t now);

struct TimelineLayout {
    double left = 0, right = 0, top = 0, rowHeight = 0, rowGap = 0;
    std::int64_t start = 0, end = 0;
    double X(std::int64_t t) const;
    // The vertical middle of a row.
    double RowY(int row) const { return top + row * (rowHeight + rowGap) + rowHeight / 2; }
};
TimelineLayout LayOutTimeline(const WeatherTimeline& t, double width);
// The height the picture needs for its rows.
double TimelineHeight(const WeatherTimeline& t);

// The colour of a category's bar: that of the weather window's category
// label, grey for an unknown one.
Rgb CategoryRgb(weather::FlightCategory category);

void PaintWeatherTimeline(Canvas& canvas, const WeatherTimeline& t, double width, double height);

}  // namespace tirvolo::pictures
