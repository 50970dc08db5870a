// tirvolo-cli changeover: the "Changeover level" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/changeover_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeChangeoverCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "changeover",
        "Pressure altitude and flight level at which an indicated airspeed and a Mach number "
        "match (IAS/Mach changeover)",
        out);
    c->SetExample("tirvolo-cli changeover --ias 300 --mach 0.80");
    c->AddInput(ChangeoverIasInput(), "indicated air speed", true);
    c->AddInput(ChangeoverMachInput(), "Mach number", true);
    c->AddJson();
    c->SetRun([](Command& cmd) {
        ChangeoverInput in;
        in.decSep = kDecSep;
        in.iasText = cmd.Input(ChangeoverIasInput());
        in.machText = cmd.Input(ChangeoverMachInput());
        const ChangeoverOutput result = CalculateChangeover(in);
        if (!result.calculated) throw UsageError("the changeover level could not be calculated");
        const auto captions = ChangeoverResultCaptions();
        std::vector<Result> results = {{captions[0], "pressure_altitude", result.dataR[0]},
                                       {captions[1], "flight_level", result.dataR[1]}};
        if (!result.error.empty()) results.push_back({"Error", "error", result.error});
        cmd.Print(results);
    });
    return c;
}

}  // namespace tirvolo::cli
