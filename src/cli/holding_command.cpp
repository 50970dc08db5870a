// tirvolo-cli holding: the "Holding entry calculator" window on the command line.
#include <CLI/CLI.hpp>
#include <cctype>

#include "calculators/common_inputs.h"
#include "calculators/holding_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeHoldingCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "holding",
        "Entry sectors (direct, teardrop, parallel) of a holding pattern as ranges of tracks to "
        "the fix, and the entry for the aircraft's track",
        out);
    c->SetExample("tirvolo-cli holding --outbound 180 --track 110");
    c->AddInput(HoldingInput(0), "holding outbound course", true);
    c->AddFlag(TurnHandOptions().option, "left-hand pattern (default right-hand)");
    c->AddInput(HoldingInput(1), "the aircraft's track to the fix (gives the entry)");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        HoldingInputs in;
        in.decSep = kDecSep;
        in.outboundText = cmd.Input(HoldingInput(0));
        in.leftHand = cmd.Given(TurnHandOptions().option);
        if (cmd.Given(HoldingInput(1).option)) in.trackText = cmd.Input(HoldingInput(1));
        const HoldingOutput r = CalculateHolding(in);
        if (!r.pattern) throw UsageError("the holding could not be calculated");
        std::vector<Result> results;
        for (int k = 0; k < 3; ++k) {
            std::string key = r.names[static_cast<size_t>(k)];
            for (char& ch : key)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            results.push_back(
                {r.names[static_cast<size_t>(k)], key, r.limits[static_cast<size_t>(k)], ResultKind::Text});
        }
        results.push_back({"Entry", "entry", r.entry, ResultKind::Text});
        cmd.Print(results);
    });
    return c;
}

}  // namespace tirvolo::cli
