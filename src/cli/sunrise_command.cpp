// tirvolo-cli sun: the "Sunrise and sunset" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/sunrise_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeSunCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "sun",
        "Sunrise, sunset and the dawn and dusk of civil, nautical or astronomical twilight at a "
        "position on a date, in UTC or local time",
        out);
    c->SetExample("tirvolo-cli sun --lat N48:51 --lon E002:21 --date 2026-06-21");
    CLI::App& app = c->App();
    app.add_option("--lat")
        ->description("latitude (required): N|S D:M, e.g. N48:51 (minutes may be left out; degrees 0 to 89, minutes 0 to 59)")
        ->type_name("LAT");
    app.add_option("--lon")
        ->description("longitude (required): E|W D:M, e.g. E002:21 (minutes may be left out; degrees 0 to 179, minutes 0 to 59)")
        ->type_name("LON");
    app.add_option("--date")->description("date (required), 1950-01-01 to 2050-12-31")->type_name("YYYY-MM-DD");
    c->AddChoice("twilight", {"civil", "nautical", "astronomical"}, "kind of twilight");
    c->AddScroll({{"", LocalOffsetScroll()}}, "local time: the offset from UTC (without it the times are UTC)");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        const PointInputs boxes = SunriseInputs();
        SunriseInput in;
        in.decSep = kDecSep;
        for (const char* name : {"lat", "lon", "date"})
            if (!cmd.Given(name))
                throw UsageError(std::string("--") + name + " is required (see tirvolo-cli sun --help)");
        std::string error;
        if (!ParseCoordinateText(boxes.lat, cmd.Value("lat"), in.lat, error)) throw UsageError("--lat: " + error);
        if (!ParseCoordinateText(boxes.lon, cmd.Value("lon"), in.lon, error)) throw UsageError("--lon: " + error);
        if (!ParseSunriseDate(cmd.Value("date"), in.year, in.month, in.day, error)) throw UsageError(error);
        in.twilight = cmd.Choice("twilight");
        in.localTime = cmd.Given("local-offset");
        in.offset = cmd.Scroll(LocalOffsetScroll(), 0);
        const SunriseOutput result = CalculateSunrise(in);
        if (!result.calculated) throw UsageError("the times could not be calculated");
        cmd.Print({{"Sunrise", "sunrise", result.dataR[0], ResultKind::Time},
                   {"Sunset", "sunset", result.dataR[1], ResultKind::Time},
                   {"Dawn", "dawn", result.dataR[2], ResultKind::Time},
                   {"Dusk", "dusk", result.dataR[3], ResultKind::Time},
                   {"Message", "message", result.message, ResultKind::Text}});
    });
    return c;
}

}  // namespace tirvolo::cli
