// tirvolo-cli stall: the "Stall speed calculation" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/stall_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeStallCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "stall",
        "Straight-flight stall speed (TAS and CAS) for a weight, an altitude and a bank angle, from "
        "reference data (--reference --mtow --vs) or aerodynamic data (--clmax --wing-area)",
        out);
    c->SetExample("tirvolo-cli stall --reference --mtow 60000 --vs 120 --weight 60000 --altitude 0 --bank 60");
    c->AddFlag("reference", "reference data: the sea-level stall speed at the MTOW");
    const char* const what[kStallInputs][2] = {
        {"maximum lift coefficient (aerodynamic data)", "maximum takeoff weight (with --reference)"},
        {"wing reference area (aerodynamic data)", "stall speed (CAS) at sea level and MTOW (with --reference)"},
        {"geometric altitude", ""},
        {"current weight", ""}};
    for (int i = 0; i < kStallInputs; ++i)
        for (int mode : {kStallAerodynamic, kStallReference}) {
            if (i >= 2 && mode == kStallReference) continue;  // the same box in both modes
            const InputSpec metric = StallInput(i, mode, 0), us = StallInput(i, mode, 1);
            if (OptionAcceptedText(metric) == OptionAcceptedText(us))
                c->AddInput(metric, what[i][mode], i >= 2);
            else
                c->AddInput({{"metric", metric}, {"us", us}}, what[i][mode], i >= 2);
        }
    c->AddScroll({{"", StallBankScroll()}}, "bank angle (default 0)");
    c->AddChoice("units", {"metric", "us"}, "kg and m2, or lb and sqft");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        StallInputs in;
        in.decSep = kDecSep;
        in.refMode = cmd.Given("reference") ? kStallReference : kStallAerodynamic;
        in.unitSystem = cmd.Choice("units");
        const int other = in.refMode == kStallReference ? kStallAerodynamic : kStallReference;
        for (int i = 0; i < 2; ++i) {
            const std::string wrong = StallInput(i, other, in.unitSystem).option;
            if (cmd.Given(wrong))
                throw UsageError("--" + wrong + (in.refMode == kStallReference
                                                     ? " does not go with --reference"
                                                     : " needs --reference"));
        }
        for (int i = 0; i < kStallInputs; ++i)
            in.texts[i] = cmd.Input(StallInput(i, in.refMode, in.unitSystem));
        in.bank = cmd.Scroll(StallBankScroll(), 0);
        if (StallWeightAboveMtow(in)) throw UsageError("--weight must not be above --mtow");
        const StallOutput result = CalculateStall(in);
        if (!result.calculated) throw UsageError("the stall speed could not be calculated");
        const auto captions = StallResultCaptions();
        cmd.Print({{captions[0], "stall_tas", result.dataR[0]},
                   {captions[1], "stall_cas", result.dataR[1]}});
    });
    return c;
}

}  // namespace tirvolo::cli
