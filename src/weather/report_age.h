// How old a fetched weather report is, against the computer's clock (UTC).
// Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "weather/metar.h"

namespace tirvolo::weather {

// The computer's clock in UTC, replaceable so that tests can set the date.
class UtcClock {
public:
    virtual ~UtcClock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t NowUtc() const = 0;
};

const UtcClock& Clock();
void SetClock(const UtcClock* clock);  // nullptr: the system clock again

// Seconds since 1970 of a UTC date and time (month 1..12).
std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute);
// The year of a time given as UtcSeconds.
int UtcYear(std::int64_t seconds);

// A METAR or SPECI older than this is no current weather.
inline constexpr int kStaleObservationMinutes = 180;

struct ReportAge {
    bool known = false;       // false when no time could be worked out
    std::int64_t minutes = 0; // since the observation or the issue
    bool stale = false;       // not current: show the warning, no flight category
    std::string text;         // "observed 2 h 10 min ago", "issued 35 min ago, valid until ..."
    std::string warning;      // "" or why the report is not current
};

// The age of a report from its own day and time and the date line of the
// server's file ("2026/12/18 10:51"), at now (UtcSeconds). The report's day
// falls in the month of the date line or the one next to it. A TAF is stale
// once its validity has ended; a METAR after 3 hours; any report whose time is
// more than 10 minutes later than the clock.
ReportAge AgeOfReport(const Report& report, std::string_view recorded, std::int64_t now);

// The time (UtcSeconds) of a report's day, hour and minute nearest to
// reference: in reference's month, the one before or the one after; nullopt
// when the day is in none of them. An hour of 24 is the next midnight.
std::optional<std::int64_t> NearestReportTime(const DayTime& t, std::int64_t reference);
// The time of a weather server's date line ("2026/12/18 10:51"); nullopt when
// the text is no such line.
std::optional<std::int64_t> RecordedTime(std::string_view recorded);
// The day of the month (1..31) and the hour of a time given as UtcSeconds.
int UtcDay(std::int64_t seconds);

// "2 h 10 min", "35 min", "3 days 4 h".
std::string DurationText(std::int64_t minutes);

}  // namespace tirvolo::weather
