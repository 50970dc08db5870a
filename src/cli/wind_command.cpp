// tirvolo-cli wind: the "Wind calculations" window on the command line, one
// subcommand per mode.
#include <CLI/CLI.hpp>

#include "calculators/wind_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

namespace {

void AddMode(Command& wind, int mode, const std::string& name, const std::string& description,
             const std::string& example) {
    Command& c = wind.AddSubcommand(name, description);
    c.SetExample(example);
    const char* const what[3][4] = {
        {"true air speed", "route track", "wind speed", "direction the wind blows from"},
        {"true air speed", "ground speed", "route track", "aircraft heading"},
        {"", "runway heading", "wind speed", "direction the wind blows from"}};
    for (int i = 0; i < 4; ++i)
        if (WindInputUsed(mode, i)) c.AddInput(WindInput(mode, i), what[mode][i], true);
    c.AddJson();
    c.AddSvg(mode == kWindRunway ? "the runway with the wind and its components"
                                 : "the wind triangle to scale");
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
        Command::Painter paint;
        if (out.picture) {
            const pictures::WindPicture picture = *out.picture;
            paint = [picture](pictures::Canvas& canvas, double width, double height) {
                pictures::PaintWind(canvas, picture, width, height);
            };
        }
        cmd.WriteSvg(300, 320, paint);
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
            "heading to fly and ground speed on a track with a known wind",
            "tirvolo-cli wind known --tas 100 --track 360 --wind-speed 20 --wind-dir 90");
    AddMode(*c, kWindUnknown, "unknown",
            "the wind from true air speed, ground speed, track and heading",
            "tirvolo-cli wind unknown --tas 100 --ground-speed 95 --track 90 --heading 80");
    AddMode(*c, kWindRunway, "runway",
            "crosswind (right is positive) and head/tail wind (head wind is negative) on a runway",
            "tirvolo-cli wind runway --runway 270 --wind-speed 20 --wind-dir 240");
    // After the modes, which would take it as theirs.
    c->SetExample("tirvolo-cli wind known --tas 100 --track 360 --wind-speed 20 --wind-dir 90");
    return c;
}

}  // namespace tirvolo::cli
