// tirvolo-cli speed: the "Speed calculations" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/common_inputs.h"
#include "calculators/speed_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeSpeedCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "speed",
        "CAS, TAS, Mach number, EAS, total air temperature and dynamic pressure from one given "
        "speed at a flight level (give exactly one of --cas, --tas, --mach)",
        out);
    c->SetExample("tirvolo-cli speed --cas 280 --fl 350");
    const char* const what[3] = {"calibrated air speed", "true air speed", "Mach number"};
    for (int mode = 0; mode < 3; ++mode) c->AddInput(SpeedValueInput(mode), what[mode]);
    c->AddInput(FlightLevelInput(), "flight level", true);
    c->AddScroll({{"", DeltaIsaScroll()}}, "temperature deviation from ISA");
    c->AddChoice("units", {"metric", "us"}, "units of TAT and dynamic pressure");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        SpeedInput in;
        in.decSep = kDecSep;
        int given = 0;
        for (int mode = 0; mode < 3; ++mode)
            if (cmd.Given(SpeedValueInput(mode).option)) {
                ++given;
                in.inputMode = mode;
            }
        if (given != 1)
            throw UsageError("give exactly one of --cas, --tas, --mach (see tirvolo-cli speed --help)");
        in.unitSystem = cmd.Choice("units");
        in.speedText = cmd.Input(SpeedValueInput(in.inputMode));
        in.flightLevelText = cmd.Input(FlightLevelInput());
        in.deltaIsa = cmd.Scroll(DeltaIsaScroll(), 0);
        const SpeedOutput result = CalculateSpeed(in);
        if (!result.calculated) throw UsageError("the speeds could not be calculated");
        const SpeedUnitTexts units = SpeedUnitCaptions(in.unitSystem);
        const auto speeds = SpeedResultCaptions();
        const std::string labels[6] = {speeds[0], speeds[1], speeds[2], speeds[3],
                                       units.tatCaption, units.qCaption};
        const char* const keys[6] = {"cas", "tas", "mach", "eas", "tat", "dynamic_pressure"};
        std::vector<Result> results;
        for (int i = 0; i < 6; ++i) results.push_back({labels[i], keys[i], result.dataR[i]});
        cmd.Print(results);
    });
    return c;
}

}  // namespace tirvolo::cli
