#include "pictures/weather_picture.h"

#include <algorithm>
#include <cstdio>

#include "pictures/style.h"
#include "weather/metar_text.h"
#include "weather/report_age.h"

namespace tirvolo::pictures {

namespace {

constexpr std::int64_t kHour = 3600, kDay = 86400;
constexpr double kTop = 44, kRowHeight = 18, kRowGap = 5, kLegend = 26;

// The conditions of a period: its own, and the prevailing ones for what it
// does not give (visibility, clouds).
weather::Conditions Merged(const weather::Conditions& prevailing, const weather::Conditions& period) {
    weather::Conditions c = prevailing;
    if (period.cavok) {
        c.cavok = true;
        c.visibility.reset();
        c.clouds.clear();
        return c;
    }
    const bool gives = period.visibility.has_value() || !period.clouds.empty();
    if (c.cavok && gives) {
        // CAVOK broken up: 10 km or more and no cloud of importance stand
        // where the period says nothing.
        c.cavok = false;
        weather::Visibility ten;
        ten.metres = 9999;
        ten.moreThan = true;
        c.visibility = ten;
        weather::Cloud none;
        none.cover = "NSC";
        c.clouds = {none};
    }
    if (period.visibility) c.visibility = period.visibility;
    if (!period.clouds.empty()) c.clouds = period.clouds;
    return c;
}

// A section's time: a day-hour-minute of a TAF (nearest the validity's start
// half a day on), or a METAR trend's hour and minute after the observation.
std::optional<std::int64_t> SectionTime(const weather::DayTime& t, std::int64_t start, std::int64_t issued) {
    if (t.hour < 0) return std::nullopt;
    if (t.day >= 1) {
        weather::DayTime midnight = t;
        midnight.hour = 0;
        midnight.minute = 0;
        const std::optional<std::int64_t> day = weather::NearestReportTime(midnight, start + kDay / 2);
        if (!day) return std::nullopt;
        return *day + t.hour * kHour + std::max(t.minute, 0) * 60;
    }
    std::int64_t s = issued - ((issued % kDay) + kDay) % kDay + t.hour * kHour + std::max(t.minute, 0) * 60;
    if (s < issued - kHour) s += kDay;
    return s;
}

std::string RowName(const weather::Section& s) {
    switch (s.kind) {
        case weather::SectionKind::kBecoming: return "BECMG";
        case weather::SectionKind::kTemporary: return "TEMPO";
        case weather::SectionKind::kIntermittent: return "INTER";
        case weather::SectionKind::kProbability:
            return "PROB" + std::to_string(s.probability) + (s.temporary ? " TEMPO" : "");
        default: return "";
    }
}

std::string Two(long v) {
    char buf[24];  // any long, so the text is never cut
    std::snprintf(buf, sizeof buf, "%02ld", v);
    return buf;
}

}  // namespace

Rgb CategoryRgb(weather::FlightCategory category) {
    if (category == weather::FlightCategory::kUnknown) return Rgb{150, 150, 150};
    return RgbFromNumber(weather::CategoryColor(category));
}

std::optional<WeatherTimeline> BuildWeatherTimeline(const weather::Report& report, std::string_view recorded,
                                                    std::int64_t now) {
    if (report.nil || report.cancelled || report.sections.empty()) return std::nullopt;
    const std::int64_t reference = weather::RecordedTime(recorded).value_or(now);
    const std::optional<std::int64_t> issuedTime = weather::NearestReportTime(report.issued, reference);
    const std::int64_t issued = issuedTime.value_or(reference);
    const bool taf = report.kind == weather::ReportKind::kTaf;

    WeatherTimeline t;
    t.title = report.kind == weather::ReportKind::kTaf    ? "TAF "
              : report.kind == weather::ReportKind::kSpeci ? "SPECI "
                                                             : "METAR ";
    t.title += report.station;
    if (taf) {
        const std::optional<std::int64_t> from = SectionTime(report.validFrom, issued - kDay / 2, issued);
        if (!from) return std::nullopt;
        t.start = *from;
        const std::optional<std::int64_t> to = SectionTime(report.validTo, t.start, issued);
        t.end = to && *to > t.start && *to - t.start <= 40 * kHour ? *to : t.start + 24 * kHour;
        t.title += "  valid " + Two(report.validFrom.day) + Two(report.validFrom.hour) + "/" +
                   (report.validTo.day >= 1 && report.validTo.hour >= 0
                        ? Two(report.validTo.day) + Two(report.validTo.hour)
                        : std::string("?")) +
                   " UTC";
    } else {
        if (report.sections.size() < 2 || !issuedTime) return std::nullopt;
        t.start = issued;
        t.end = issued + 2 * kHour;
        t.title += "  trend from " + Two(issued % kDay / kHour) + ":" + Two(issued % kHour / 60) + " UTC";
    }

    // The base forecast and each FM on the first row, one after the other.
    t.rows.push_back(taf ? "Base" : "Now");
    std::vector<std::pair<std::int64_t, size_t>> changes;  // FM starts with their section
    for (size_t i = 1; i < report.sections.size(); ++i)
        if (report.sections[i].kind == weather::SectionKind::kFrom && taf) {
            const std::optional<std::int64_t> at = SectionTime(report.sections[i].from, t.start, issued);
            if (at) changes.push_back({*at, i});
        }
    weather::Conditions prevailing = report.sections.front().conditions;
    std::int64_t barStart = t.start;
    size_t nextChange = 0;
    auto closeBase = [&](std::int64_t until) {
        TimelineBar bar{0, std::max(barStart, t.start), std::min(until, t.end), weather::CategoryOf(prevailing)};
        if (bar.to > bar.from) t.bars.push_back(bar);
    };
    for (size_t i = 1; i < report.sections.size(); ++i) {
        const weather::Section& s = report.sections[i];
        if (s.kind == weather::SectionKind::kNoSignificantChange) continue;
        if (s.kind == weather::SectionKind::kFrom && taf) {
            if (nextChange < changes.size() && changes[nextChange].second == i) {
                closeBase(changes[nextChange].first);
                barStart = changes[nextChange].first;
                prevailing = s.conditions;
                ++nextChange;
            }
            continue;
        }
        // A period of its own row: BECMG, TEMPO, PROB, INTER, a METAR's FM/TL/AT trend.
        std::optional<std::int64_t> from = SectionTime(s.from, t.start, issued);
        std::optional<std::int64_t> to = SectionTime(s.to, t.start, issued);
        const std::optional<std::int64_t> at = SectionTime(s.at, t.start, issued);
        if (at) from = at;
        const std::int64_t a = from.value_or(t.start);
        std::int64_t b = to.value_or(t.end);
        if (b <= a) b = std::min(a + kHour, t.end);
        const weather::Conditions c = Merged(prevailing, s.conditions);
        t.rows.push_back(taf || s.kind != weather::SectionKind::kFrom ? RowName(s) : "FM");
        if (t.rows.back().empty()) t.rows.back() = "Trend";
        TimelineBar bar{static_cast<int>(t.rows.size() - 1), std::max(a, t.start), std::min(b, t.end),
                        weather::CategoryOf(c)};
        if (bar.to > bar.from) t.bars.push_back(bar);
        if (s.kind == weather::SectionKind::kBecoming) {
            // What it becomes prevails from the end of its change on.
            closeBase(std::min(b, t.end));
            barStart = std::min(b, t.end);
            prevailing = c;
        }
    }
    closeBase(t.end);
    if (now >= t.start && now <= t.end) t.now = now;
    // A report that is no longer current gets no flight categories: its bars
    // are grey and the title says why.
    const weather::ReportAge age = weather::AgeOfReport(report, recorded, now);
    if (age.known && age.stale) {
        for (TimelineBar& bar : t.bars) bar.category = weather::FlightCategory::kUnknown;
        t.title += "  (not current)";
    }
    return t;
}

double TimelineLayout::X(std::int64_t t) const {
    if (end <= start) return left;
    return left + (right - left) * static_cast<double>(t - start) / static_cast<double>(end - start);
}

TimelineLayout LayOutTimeline(const WeatherTimeline& t, double width) {
    TimelineLayout l;
    l.left = 92;
    l.right = width - 14;
    l.top = kTop;
    l.rowHeight = kRowHeight;
    l.rowGap = kRowGap;
    l.start = t.start;
    l.end = t.end;
    return l;
}

double TimelineHeight(const WeatherTimeline& t) {
    return kTop + static_cast<double>(t.rows.size()) * (kRowHeight + kRowGap) + kLegend + 8;
}

void PaintWeatherTimeline(Canvas& c, const WeatherTimeline& t, double width, double height) {
    PaintPaper(c, width, height);
    const TimelineLayout l = LayOutTimeline(t, width);
    c.Text({10, 13}, t.title, kInk, kTextSize, Align::kLeft, true);
    const double rowsBottom = l.top + static_cast<double>(t.rows.size()) * (l.rowHeight + l.rowGap) - l.rowGap;

    // The hours: a tick every hour (every half hour on a trend), a label every
    // few, the date at midnight.
    const std::int64_t span = t.end - t.start;
    const std::int64_t tick = span <= 3 * kHour ? kHour / 2 : kHour;
    const std::int64_t labelEvery = span <= 3 * kHour ? kHour / 2 : span <= 12 * kHour ? 2 * kHour : 3 * kHour;
    for (std::int64_t s = (t.start + tick - 1) / tick * tick; s <= t.end; s += tick) {
        const double x = l.X(s);
        const bool labelled = s % labelEvery == 0;
        c.Line({x, l.top - (labelled ? 6 : 3)}, {x, rowsBottom}, Stroke{labelled ? kGrid : Rgb{230, 230, 225}, 1});
        if (labelled) {
            std::string text = Two(s % kDay / kHour) + (span <= 3 * kHour ? ":" + Two(s % kHour / 60) : "Z");
            if (s % kDay == 0 && span > 3 * kHour) text = Two(weather::UtcDay(s)) + "/00Z";
            // Labels at the ends stay inside the picture.
            const Align align = x + 18 > width ? Align::kRight : Align::kCentre;
            c.Text({align == Align::kRight ? width - 4 : x, l.top - 14}, text, kFaint, kSmallText, align,
                   s % kDay == 0);
        }
    }
    // The rows and their bars.
    for (size_t r = 0; r < t.rows.size(); ++r)
        c.Text({10, l.RowY(static_cast<int>(r))}, t.rows[r], kInk, kSmallText, Align::kLeft, true);
    for (const TimelineBar& bar : t.bars) {
        const double x0 = l.X(bar.from), x1 = std::max(l.X(bar.to), x0 + 1);
        const double y = l.RowY(bar.row) - l.rowHeight / 2;
        c.FillRect(x0, y, x1 - x0, l.rowHeight, CategoryRgb(bar.category), Stroke{kPaper, 1});
        const std::string name = weather::CategoryName(bar.category);
        const std::string label = name.empty() ? "?" : name;
        if (x1 - x0 > 8.0 * static_cast<double>(label.size()))
            c.Text({(x0 + x1) / 2, y + l.rowHeight / 2}, label, TextOn(CategoryRgb(bar.category)), kSmallText,
                   Align::kCentre, true);
    }
    if (t.now) {
        const double x = l.X(*t.now);
        c.Line({x, l.top - 4}, {x, rowsBottom + 4}, Stroke{kInk, 2});
        c.Text({x, rowsBottom + 11}, "now", kInk, kSmallText, Align::kCentre, true);
    }
    // The legend.
    double x = 10;
    const double y = height - kLegend / 2 - 2;
    for (weather::FlightCategory k : {weather::FlightCategory::kVfr, weather::FlightCategory::kMvfr,
                                      weather::FlightCategory::kIfr, weather::FlightCategory::kLifr,
                                      weather::FlightCategory::kUnknown}) {
        c.FillRect(x, y - 5, 14, 10, CategoryRgb(k));
        const std::string name = k == weather::FlightCategory::kUnknown ? "not known" : weather::CategoryName(k);
        c.Text({x + 18, y}, name, kInk, kSmallText, Align::kLeft);
        x += 30 + 6.0 * static_cast<double>(name.size());
    }
}

}  // namespace tirvolo::pictures
