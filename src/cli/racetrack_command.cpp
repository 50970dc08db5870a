// tirvolo-cli racetrack: the "Racetrack calculator" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/common_inputs.h"
#include "calculators/racetrack_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeRacetrackCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "racetrack",
        "Segment times, leg headings and total time of a holding racetrack flown in wind, the "
        "turn drift compensated on the outbound leg",
        out);
    c->SetExample("tirvolo-cli racetrack --tas 120 --outbound 180 --wind-speed 20 --wind-dir 90");
    const char* const what[4] = {"true air speed", "holding outbound track", "wind speed",
                                 "direction the wind blows from"};
    for (int i = 0; i < 4; ++i) c->AddInput(RacetrackInput(i), what[i], true);
    const OptionGroupSpec bank = BankLimitOptions(false);
    const OptionGroupSpec rate = TurnRateOptions();
    const OptionGroupSpec timing = RacetrackTimingOptions();
    c->AddFlag(TurnHandOptions().option, "left-hand pattern (default right-hand)");
    c->AddChoice(timing.option, OptionWords(timing), "which leg is timed");
    const auto legs = RacetrackLegWords();
    c->AddChoice("leg", {legs.begin(), legs.end()}, "time of the timed leg, minutes");
    c->AddChoice(rate.option, OptionWords(rate), "aimed turn rate, deg/s");
    c->AddChoice(bank.option, OptionWords(bank), "bank limit, degrees");
    c->AddJson();
    c->AddSvg("the pattern as flown over the ground in the wind");
    c->SetRun([bank, rate, timing](Command& cmd) {
        RacetrackInputs in;
        in.decSep = kDecSep;
        for (int i = 0; i < 4; ++i) in.texts[static_cast<size_t>(i)] = cmd.Input(RacetrackInput(i));
        in.leftHand = cmd.Given(TurnHandOptions().option);
        in.outboundTiming = OptionIndex(timing, cmd.Choice(timing.option)) == 1;
        in.legScroll = kLegScrollMin + cmd.Choice("leg");
        in.rateChoice = OptionIndex(rate, cmd.Choice(rate.option));
        in.bankChoice = OptionIndex(bank, cmd.Choice(bank.option));
        const RacetrackOutput r = CalculateRacetrack(in);
        if (!r.calculated) throw UsageError("the racetrack could not be calculated");
        cmd.Print({{"Outbound turn (sec)", "outbound_turn", r.times[0]},
                   {"Outbound leg (sec)", "outbound_leg", r.times[1]},
                   {"Inbound turn (sec)", "inbound_turn", r.times[2]},
                   {"Inbound leg (sec)", "inbound_leg", r.times[3]},
                   {"Outbound leg HDG", "outbound_heading", r.headings[0]},
                   {"Inbound leg HDG", "inbound_heading", r.headings[1]},
                   {"Total Time (mm:ss)", "total", r.total, ResultKind::Time},
                   {"True turn rate (deg/s)", "turn_rate", r.turnRate},
                   {"Error", "error", r.failed ? r.message : std::string()}});
        Command::Painter paint;
        if (r.picture) {
            const pictures::RacetrackPicture picture = *r.picture;
            paint = [picture](pictures::Canvas& canvas, double width, double height) {
                pictures::PaintRacetrack(canvas, picture, width, height);
            };
        }
        cmd.WriteSvg(320, 340, paint);
    });
    return c;
}

}  // namespace tirvolo::cli
