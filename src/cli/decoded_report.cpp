#include "cli/decoded_report.h"

#include "cli/command.h"
#include "pictures/weather_picture.h"
#include "weather/report_age.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/terminal_text.h"
#include "core/numtext.h"
#include "weather/metar_text.h"

namespace tirvolo::cli {

namespace {

using nlohmann::ordered_json;
using namespace tirvolo::weather;

ordered_json Optional(const std::optional<int>& v) { return v ? ordered_json(*v) : ordered_json(); }

ordered_json TimeJson(const DayTime& t) {
    if (t.hour < 0) return ordered_json();
    ordered_json o = ordered_json::object();
    o["day"] = t.day >= 0 ? ordered_json(t.day) : ordered_json();
    o["hour"] = t.hour;
    o["minute"] = t.minute >= 0 ? t.minute : 0;
    return o;
}

const char* UnitCode(SpeedUnit unit) {
    switch (unit) {
        case SpeedUnit::kMetresPerSecond: return "MPS";
        case SpeedUnit::kKilometresPerHour: return "KMH";
        case SpeedUnit::kKnots: break;
    }
    return "KT";
}

ordered_json TypeOrNull(const std::string& type) { return type.empty() ? ordered_json() : ordered_json(type); }

// The fields of one section's conditions.
void AddConditions(ordered_json& o, const Conditions& c, const std::vector<Group>& groups,
                   const Report& report, bool withCategory) {
    const bool hasWind = c.wind && !c.wind->missing;
    o["wind_direction"] = hasWind && c.wind->direction >= 0 ? ordered_json(c.wind->direction) : ordered_json();
    o["wind_variable"] = hasWind && c.wind->variable;
    o["wind_speed"] = hasWind ? ordered_json(c.wind->speed) : ordered_json();
    o["wind_gust"] = hasWind && c.wind->gust >= 0 ? ordered_json(c.wind->gust) : ordered_json();
    o["wind_unit"] = c.wind ? ordered_json(UnitCode(c.wind->unit)) : ordered_json();
    o["wind_variation"] = c.sector ? ordered_json::array({c.sector->from, c.sector->to}) : ordered_json();
    const bool hasVisibility = c.visibility && !c.visibility->missing;
    if (c.cavok) o["visibility_m"] = 9999;
    else o["visibility_m"] = hasVisibility ? ordered_json(static_cast<int>(RoundHalfEven(c.visibility->metres)))
                                           : ordered_json();
    o["visibility_sm"] = hasVisibility && c.visibility->statuteMiles ? ordered_json(c.visibility->miles)
                                                                     : ordered_json();
    o["cavok"] = c.cavok;
    ordered_json rvr = ordered_json::array();
    ordered_json weather = ordered_json::array();
    ordered_json recent = ordered_json::array();
    ordered_json shear = ordered_json::array();
    for (const Group& g : groups) {
        if (g.kind == GroupKind::kRunwayVisualRange)
            rvr.push_back({{"runway", g.rvr.runway}, {"code", g.text}, {"text", DescribeGroup(g, report)}});
        if (g.kind == GroupKind::kWeather)
            weather.push_back({{"code", g.weather.code}, {"text", DescribeGroup(g, report)}});
        if (g.kind == GroupKind::kRecentWeather)
            recent.push_back({{"code", g.weather.code}, {"text", DescribeGroup(g, report)}});
        if (g.kind == GroupKind::kWindShear) shear.push_back({{"code", g.text}, {"text", DescribeGroup(g, report)}});
    }
    o["rvr"] = rvr;
    o["weather"] = weather;
    ordered_json clouds = ordered_json::array();
    for (const Cloud& cloud : c.clouds) {
        ordered_json layer = ordered_json::object();
        layer["cover"] = cloud.missingCover ? ordered_json() : ordered_json(cloud.cover);
        layer["height_ft"] = cloud.heightFt >= 0 ? ordered_json(cloud.heightFt) : ordered_json();
        layer["type"] = TypeOrNull(cloud.type);
        clouds.push_back(layer);
    }
    o["clouds"] = clouds;
    o["ceiling_ft"] = Optional(CeilingFt(c));
    o["temperature"] = Optional(c.temperature);
    o["dew_point"] = Optional(c.dewPoint);
    o["relative_humidity"] =
        c.temperature && c.dewPoint
            ? ordered_json(static_cast<int>(RoundHalfEven(RelativeHumidity(*c.temperature, *c.dewPoint))))
            : ordered_json();
    const bool hasPressure = c.pressure && !c.pressure->missing;
    o["qnh_hpa"] = hasPressure ? ordered_json(static_cast<int>(RoundHalfEven(c.pressure->hectopascal)))
                               : ordered_json();
    o["qnh_inhg"] = hasPressure ? ordered_json(RoundHalfEven(c.pressure->inches * 100) / 100) : ordered_json();
    o["recent_weather"] = recent;
    o["wind_shear"] = shear;
    if (withCategory) {
        const std::string category = CategoryName(CategoryOf(c));
        o["flight_category"] = category.empty() ? ordered_json() : ordered_json(category);
    }
}

const char* KindCode(ReportKind kind) {
    switch (kind) {
        case ReportKind::kSpeci: return "SPECI";
        case ReportKind::kTaf: return "TAF";
        case ReportKind::kMetar: break;
    }
    return "METAR";
}

}  // namespace

void PrintDecodedLines(std::ostream& out, const Report& report, bool withCategory) {
    DecodedView view = DescribeReport(report);
    if (!withCategory) view.categoryText.clear();
    for (const std::string& line : ViewLines(view)) out << TerminalSafe(line) << '\n';
}

std::string DecodedJson(const Report& report, bool withCategory) {
    ordered_json o = ordered_json::object();
    const bool taf = report.kind == ReportKind::kTaf;
    o["kind"] = KindCode(report.kind);
    o["station"] = report.station.empty() ? ordered_json() : ordered_json(report.station);
    o["time"] = TimeJson(report.issued);
    o["nil"] = report.nil;
    o["automatic"] = report.automatic;
    o["corrected"] = report.corrected;
    if (taf) {
        o["amended"] = report.amended;
        o["cancelled"] = report.cancelled;
        o["valid_from"] = TimeJson(report.validFrom);
        o["valid_to"] = TimeJson(report.validTo);
    }
    AddConditions(o, report.Now(), report.Body().groups, report, true);
    if (report.nil) o["flight_category"] = ordered_json();
    ordered_json periods = ordered_json::array();
    for (size_t i = 1; i < report.sections.size(); ++i) {
        const Section& s = report.sections[i];
        ordered_json p = ordered_json::object();
        p["change"] = s.groups.empty() ? std::string() : s.groups.front().text;
        p["text"] = DescribeSection(s, taf);
        p["from"] = TimeJson(s.from);
        p["to"] = TimeJson(s.to);
        p["at"] = TimeJson(s.at);
        if (s.kind == SectionKind::kProbability) p["probability"] = s.probability;
        // Only a TAF's FM period is a complete forecast with a category of its own.
        AddConditions(p, s.conditions, s.groups, report, taf && s.kind == SectionKind::kFrom);
        if (!withCategory && p.contains("flight_category")) p["flight_category"] = nullptr;
        periods.push_back(p);
    }
    o[taf ? "changes" : "trends"] = periods;
    o["remarks"] = report.remarks.empty() ? ordered_json() : ordered_json(report.remarks);
    o["not_decoded"] = report.notDecoded;
    DecodedView view = DescribeReport(report);
    if (!withCategory) {
        view.categoryText.clear();
        if (o.contains("flight_category")) o["flight_category"] = nullptr;
    }
    o["lines"] = ViewLines(view);
    // A report with bytes that are not UTF-8 still gives valid JSON.
    return o.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void WriteWeatherSvg(const Command& cmd, const weather::Report& report, const std::string& recorded) {
    const std::optional<pictures::WeatherTimeline> timeline =
        pictures::BuildWeatherTimeline(report, recorded, weather::Clock().NowUtc());
    Command::Painter paint;
    double height = 90;
    if (timeline) {
        const pictures::WeatherTimeline t = *timeline;
        height = pictures::TimelineHeight(t);
        paint = [t](pictures::Canvas& canvas, double width, double h) {
            pictures::PaintWeatherTimeline(canvas, t, width, h);
        };
    }
    cmd.WriteSvg(600, height, paint);
}

}  // namespace tirvolo::cli
