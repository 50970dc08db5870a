#include "weather/report_age.h"

#include <chrono>
#include <cstdlib>
#include <optional>

#include "weather/metar_text.h"

namespace tirvolo::weather {

namespace {

class SystemClock final : public UtcClock {
public:
    std::int64_t NowUtc() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

const UtcClock* g_clock = nullptr;

constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400;

struct Civil {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

std::optional<Civil> ParseRecorded(std::string_view s) {
    // "YYYY/MM/DD HH:MM"
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    if (s.size() != 16 || s[4] != '/' || s[7] != '/' || s[10] != ' ' || s[13] != ':') return std::nullopt;
    const auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    Civil c{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2)};
    if (c.year < 1900 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour < 0 || c.hour > 23 ||
        c.minute < 0 || c.minute > 59)
        return std::nullopt;
    return c;
}

bool ValidDate(int year, int month, int day) {
    using namespace std::chrono;
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

// The time of a report's day, hour and minute nearest to reference: in the
// reference's month, the one before or the one after.
std::optional<std::int64_t> Nearest(const DayTime& t, std::int64_t reference, int refYear, int refMonth) {
    std::optional<std::int64_t> best;
    for (int shift = -1; shift <= 1; ++shift) {
        int y = refYear, m = refMonth + shift;
        if (m < 1) {
            m = 12;
            --y;
        } else if (m > 12) {
            m = 1;
            ++y;
        }
        if (!ValidDate(y, m, t.day)) continue;
        const std::int64_t s = UtcSeconds(y, m, t.day, 0, 0) + t.hour * kHour + std::max(t.minute, 0) * kMinute;
        if (!best || std::llabs(s - reference) < std::llabs(*best - reference)) best = s;
    }
    return best;
}

Civil ToCivil(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_days days{std::chrono::days{seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay}};
    const year_month_day ymd{days};
    const std::int64_t rest = seconds - days.time_since_epoch().count() * kDay;
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(rest / kHour),
            static_cast<int>(rest % kHour / kMinute)};
}

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "the 19th at 18:00 UTC"
std::string When(std::int64_t seconds) {
    const Civil c = ToCivil(seconds);
    return "the " + Ordinal(c.day) + " at " + Two(c.hour) + ":" + Two(c.minute) + " UTC";
}

}  // namespace

const UtcClock& Clock() {
    static const SystemClock system;
    return g_clock ? *g_clock : system;
}

void SetClock(const UtcClock* clock) { g_clock = clock; }

std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute) {
    using namespace std::chrono;
    const sys_days days{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}}};
    return days.time_since_epoch().count() * kDay + hour * kHour + minute * kMinute;
}

int UtcYear(std::int64_t seconds) { return ToCivil(seconds).year; }

int UtcDay(std::int64_t seconds) { return ToCivil(seconds).day; }

std::optional<std::int64_t> NearestReportTime(const DayTime& t, std::int64_t reference) {
    if (t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 24) return std::nullopt;
    const Civil ref = ToCivil(reference);
    return Nearest(t, reference, ref.year, ref.month);
}

std::optional<std::int64_t> RecordedTime(std::string_view recorded) {
    const std::optional<Civil> c = ParseRecorded(recorded);
    if (!c) return std::nullopt;
    return UtcSeconds(c->year, c->month, c->day, c->hour, c->minute);
}

std::string DurationText(std::int64_t minutes) {
    if (minutes < 60) return std::to_string(minutes) + " min";
    if (minutes < 48 * 60) {
        const std::int64_t m = minutes % 60;
        return std::to_string(minutes / 60) + " h" + (m ? " " + std::to_string(m) + " min" : "");
    }
    const std::int64_t h = minutes / 60 % 24;
    return std::to_string(minutes / (24 * 60)) + " days" + (h ? " " + std::to_string(h) + " h" : "");
}

ReportAge AgeOfReport(const Report& report, std::string_view recorded, std::int64_t now) {
    ReportAge age;
    const std::optional<Civil> line = ParseRecorded(recorded);
    const Civil ref = line ? *line : ToCivil(now);
    const std::int64_t refSeconds = UtcSeconds(ref.year, ref.month, ref.day, ref.hour, ref.minute);
    std::optional<std::int64_t> issued;
    if (report.issued.hour >= 0 && report.issued.day >= 1) issued = Nearest(report.issued, refSeconds, ref.year, ref.month);
    else if (line) issued = refSeconds;
    if (!issued) return age;
    const bool taf = report.kind == ReportKind::kTaf;
    age.known = true;
    age.minutes = (now - *issued) / kMinute;
    const std::int64_t shown = std::max<std::int64_t>(age.minutes, 0);
    age.text = std::string(taf ? "issued " : "observed ") +
               (shown == 0 ? std::string("just now") : DurationText(shown) + " ago");
    if (age.minutes < -10) {
        age.stale = true;
        age.text = std::string(taf ? "issued " : "observed ") + "on " + When(*issued);
        age.warning = "the report's time is later than this computer's clock: check the clock";
        return age;
    }
    if (taf) {
        if (report.validTo.hour >= 0 && report.validTo.day >= 1) {
            // The end of validity: the first such day and hour after the issue.
            DayTime end = report.validTo;
            const int hour = end.hour;
            end.hour = 0;
            std::optional<std::int64_t> until = Nearest(end, *issued + kDay, ToCivil(*issued).year, ToCivil(*issued).month);
            if (until) {
                *until += hour * kHour;
                if (*until <= *issued - kDay) *until = *issued;  // a damaged validity: count it as ended
                if (now >= *until) {
                    age.stale = true;
                    age.warning = "this forecast's validity ended on " + When(*until) + ", " +
                                  DurationText((now - *until) / kMinute) + " ago: it is not a current forecast";
                } else {
                    age.text += ", valid until " + When(*until);
                }
            }
        }
        return age;
    }
    if (age.minutes > kStaleObservationMinutes) {
        age.stale = true;
        age.warning = "this report is more than 3 hours old: it is not current weather";
    }
    return age;
}

}  // namespace tirvolo::weather
