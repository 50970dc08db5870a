// tirvolo-cli weather: the "Airport weather" window on the command line.
#include <CLI/CLI.hpp>
#include <memory>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/decoded_report.h"
#include "cli/weather_fetch.h"
#include "net/weather_server.h"
#include "weather/metar.h"
#include "weather/report_age.h"

namespace tirvolo::cli {

namespace {

constexpr const char* kLocation = "ICAO";

std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

}  // namespace

std::unique_ptr<Command> MakeWeatherCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "weather",
        "The current METAR (or with --taf the TAF) report of an airport, from the NOAA weather "
        "server (TIRVOLO_WEATHER_URL replaces its address " +
            std::string(kDefaultWeatherBaseUrl) + "); status 1 when no report is obtained",
        out);
    c->SetExample("tirvolo-cli weather LFPG --decode");
    c->App().add_option(kLocation)->description("ICAO location: four letters")->required();
    c->AddFlag("taf", "the terminal aerodrome forecast instead of the METAR");
    c->AddFlag("decode",
               "the report also decoded into plain language, with the flight category of a METAR "
               "(as tirvolo-cli decode; with --json under \"decoded\")");
    c->AddJson();
    c->AddSvg("the forecast's periods (a METAR's trend) on a time line coloured by flight category");
    c->SetRun([&out](Command& cmd) {
        const std::string location = cmd.App().get_option(kLocation)->results().front();
        const bool taf = cmd.Given("taf");
        const WeatherAnswer report = FetchWeatherReport(location, taf);
        if (report.status < 0)
            throw UsageError(std::string(kLocation) + " must be four letters (ICAO location), not '" +
                             location + "'");
        if (report.status == 0) {
            const weather::Report decoded = weather::DecodeReport(report.report);
            // How old the report is, by this computer's clock; a report that is
            // not current gets a warning and no flight category.
            const weather::ReportAge age =
                weather::AgeOfReport(decoded, report.recorded, weather::Clock().NowUtc());
            const std::string ageText = age.known ? age.text : std::string("not known");
            if (cmd.Given("json")) {
                nlohmann::ordered_json o = nlohmann::ordered_json::object();
                o["recorded"] = report.recorded;
                o["report"] = report.report;
                o["age"] = ageText;
                o["age_minutes"] = age.known ? nlohmann::ordered_json(age.minutes) : nlohmann::ordered_json();
                o["current"] = age.known && !age.stale;
                o["warning"] = age.warning.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(age.warning);
                if (cmd.Given("decode")) {
                    o["decoded"] = nlohmann::ordered_json::parse(DecodedJson(decoded, age.known && !age.stale));
                }
                out << o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
            } else {
                std::vector<Result> rows = {{"Recorded", "recorded", report.recorded, ResultKind::Text},
                                            {taf ? "TAF" : "METAR", "report", report.report, ResultKind::Text},
                                            {"Age", "age", ageText, ResultKind::Text}};
                if (!age.warning.empty()) rows.push_back({"Warning", "warning", age.warning, ResultKind::Text});
                cmd.Print(rows);
                if (cmd.Given("decode")) PrintDecodedLines(out, decoded, age.known && !age.stale);
            }
            WriteWeatherSvg(cmd, decoded, report.recorded);
        } else {
            // The window's text on standard error, on one line in JSON; status 1.
            cmd.Refuse(Replaced(report.error, "\r\n", "\n"), 1);
        }
    });
    return c;
}

}  // namespace tirvolo::cli
