// tirvolo-cli turn: the "Turn parameters" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/common_inputs.h"
#include "calculators/turn_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeTurnCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "turn",
        "Bank, rate, radius and load factor of a turn at a chosen rate and bank limit, and the "
        "turn anticipation for intercepting a radial (give both --intercept and --distance)",
        out);
    c->SetExample("tirvolo-cli turn --tas 120 --intercept 30 --distance 10");
    const OptionGroupSpec bank = BankLimitOptions(true);
    const OptionGroupSpec rate = TurnRateOptions();
    const OptionGroupSpec unit = TurnRadiusUnits();
    c->AddInput(TurnTasInput(), "true air speed", true);
    c->AddChoice(rate.option, OptionWords(rate), "aimed turn rate, deg/s");
    c->AddChoice(bank.option, OptionWords(bank), "bank limit, degrees");
    c->AddChoice(unit.option, OptionWords(unit), "unit of the radius");
    c->AddInput(TurnInterceptInput(), "intercept angle");
    c->AddInput(TurnDistanceInput(), "distance to the station at the beginning of the turn");
    c->AddJson();
    c->SetRun([bank, rate, unit](Command& cmd) {
        TurnInputs in;
        in.decSep = kDecSep;
        in.tasText = cmd.Input(TurnTasInput());
        in.rateChoice = OptionIndex(rate, cmd.Choice(rate.option));
        in.bankChoice = OptionIndex(bank, cmd.Choice(bank.option));
        in.radiusUnit = OptionIndex(unit, cmd.Choice(unit.option));
        // Either is optional, as in the window; when given it must be acceptable.
        if (cmd.Given(TurnInterceptInput().option))
            in.interceptText = cmd.Input(TurnInterceptInput());
        if (cmd.Given(TurnDistanceInput().option)) in.distanceText = cmd.Input(TurnDistanceInput());
        const TurnOutput result = CalculateTurn(in);
        if (!result.calculated) throw UsageError("the turn could not be calculated");
        cmd.Print({{"Bank (°)", "bank", result.dataR[0]},
                   {"Rate (°/s)", "rate", result.dataR[1]},
                   {TurnRadiusCaption(in.radiusUnit), "radius", result.dataR[2]},
                   {"g-load", "load_factor", result.dataR[5]},
                   {"Anticipation (°)", "anticipation", result.dataR[3]},
                   {"Final distance (NM)", "final_distance", result.dataR[4]}});
    });
    return c;
}

}  // namespace tirvolo::cli
