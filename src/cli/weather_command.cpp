// tirvolo-cli weather: the "Airport weather" window on the command line.
#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <memory>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/decoded_report.h"
#include "net/weather.h"
#include "weather/metar.h"

namespace tirvolo::cli {

namespace {

constexpr const char* kLocation = "ICAO";

std::string Text(const QString& s) { return s.toStdString(); }

}  // namespace

std::unique_ptr<Command> MakeWeatherCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "weather",
        "The current METAR (or with --taf the TAF) report of an airport, from the NOAA weather "
        "server (TIRVOLO_WEATHER_URL replaces its address " +
            std::string(kDefaultWeatherBaseUrl) + "); status 1 when no report is obtained",
        out);
    c->App().add_option(kLocation)->description("ICAO location: four letters")->required();
    c->AddFlag("taf", "the terminal aerodrome forecast instead of the METAR");
    c->AddFlag("decode",
               "the report also decoded into plain language, with the flight category of a METAR "
               "(as tirvolo-cli decode; with --json under \"decoded\")");
    c->AddJson();
    c->SetRun([&out](Command& cmd) {
        const std::string location = cmd.App().get_option(kLocation)->results().front();
        const QString icao = QString::fromStdString(location);
        if (!WeatherLocationAccepted(icao))
            throw UsageError(std::string(kLocation) + " must be four letters (ICAO location), not '" +
                             location + "'");
        const bool taf = cmd.Given("taf");

        // The transfer runs on an event loop, which needs an application object.
        std::unique_ptr<QCoreApplication> app;
        static int argc = 1;
        static char name[] = "tirvolo-cli";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

        const WeatherReport report = FetchWeather(icao, taf);
        if (report.Ok() && cmd.Given("decode")) {
            const weather::Report decoded = weather::DecodeReport(Text(report.report));
            if (cmd.Given("json")) {
                nlohmann::ordered_json o = nlohmann::ordered_json::object();
                o["recorded"] = Text(report.recorded);
                o["report"] = Text(report.report);
                o["decoded"] = nlohmann::ordered_json::parse(DecodedJson(decoded));
                out << o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
            } else {
                cmd.Print({{"Recorded", "recorded", Text(report.recorded)},
                           {taf ? "TAF" : "METAR", "report", Text(report.report)}});
                PrintDecodedLines(out, decoded);
            }
        } else if (report.Ok()) {
            cmd.Print({{"Recorded", "recorded", Text(report.recorded)},
                       {taf ? "TAF" : "METAR", "report", Text(report.report)}});
        } else {
            const bool json = cmd.Given("json");
            QString error = report.error;
            if (!json) error.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            cmd.Print({{"Error", "error", Text(error)}});
            cmd.SetExitStatus(1);
        }
    });
    return c;
}

}  // namespace tirvolo::cli
