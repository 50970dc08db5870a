// tirvolo-cli wind: the "Wind calculations" window on the command line, one
// subcommand per mode.
#include <CLI/CLI.hpp>

#include "calculators/wind_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

namespace {

void AddMode(Command& wind, int mode, const std::string& name, const std::string& description) {
    Command& c = wind.AddSubcommand(name, description);
    const char* const what[3][4] = {
        {"true air speed", "route track", "wind speed", "direction the wind blows from"},
        {"true air speed", "ground speed", "route track", "aircraft heading"},
        {"", "runway heading", "wind speed", "direction the wind blows from"}};
    for (int i = 0; i < 4; ++i)
        if (WindInputUsed(mode, i)) c.AddInput(WindInput(mode, i), what[mode][i], true);
    c.AddJson();
    c.SetRun([mode](Command& cmd) {
        WindInputs in;
        in.mode = mode;
        in.decSep = kDecSep;
        for (int i = 0; i < 4; ++i)
            if (WindInputUsed(mode, i))
                in.texts[static_cast<size_t>(i)] = cmd.Input(WindInput(mode, i));
        const WindOutput out = CalculateWind(in);
        if (!out.calculated) throw UsageError("the wind could not be calculated");
        const WindResultTexts captions = WindResultCaptions(mode);
        std::vector<Result> results;
        if (mode == kWindRunway) {
            results = {{captions.caption1, "crosswind", out.dataR[0]},
                       {captions.caption2, "head_tail", out.dataR[1]}};
        } else {
            const bool known = mode == kWindKnown;
            results = {{captions.caption1, known ? "ground_speed" : "wind_speed", out.dataR[0]},
                       {captions.caption2, known ? "heading" : "wind_direction", out.dataR[1]},
                       {"WCA (°)", "wind_correction_angle", out.dataR[2]},
                       {"Head/Tail wind (kts)", "head_tail", out.dataR[3]},
                       {"Error", "error", out.error}};
        }
        cmd.Print(results);
    });
}

}  // namespace

std::unique_ptr<Command> MakeWindCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "wind",
        "Wind triangles: heading and ground speed for a known wind, the wind from heading and "
        "ground speed, runway crosswind and head/tail wind",
        out);
    AddMode(*c, kWindKnown, "known",
            "heading to fly and ground speed on a track with a known wind");
    AddMode(*c, kWindUnknown, "unknown",
            "the wind from true air speed, ground speed, track and heading");
    AddMode(*c, kWindRunway, "runway",
            "crosswind (right is positive) and head/tail wind (head wind is negative) on a runway");
    return c;
}

}  // namespace tirvolo::cli
