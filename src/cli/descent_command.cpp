// tirvolo-cli descent: the "Descent calculator" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/common_inputs.h"
#include "calculators/descent_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeDescentCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "descent",
        "Time, distance and rates of descent from an initial to a final flight level at a fixed "
        "rate of descent or along a fixed slope (give exactly one of --rod, --slope)",
        out);
    c->SetExample("tirvolo-cli descent --fl-initial 100 --fl-final 0 --ias 250 --rod 2000");
    const char* const what[kDescentInputs] = {"initial flight level", "final flight level",
                                              "descent indicated air speed",
                                              "Mach number held down to the IAS/Mach changeover",
                                              "average wind, head wind negative (default 0)"};
    for (int i = 0; i < kDescentInputs; ++i) {
        const InputSpec spec = DescentInput(i);
        c->AddInput(spec, what[i], i < 3);
    }
    c->App()
        .add_option("--rod")
        ->description("fixed rate of descent: " + DescentRodAcceptedText())
        ->type_name("N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    c->AddScroll({{"", DescentSlopeScroll()}}, "fixed descent slope relative to the ground");
    c->AddScroll({{"", DeltaIsaScroll()}}, "temperature deviation from ISA");
    c->AddFlag("limit-250", "at most 250 KIAS below FL100");
    c->AddJson();
    c->AddSvg("the descent profile (altitude against distance)");
    c->SetRun([](Command& cmd) {
        DescentInputs in;
        in.decSep = kDecSep;
        const bool rod = cmd.Given("rod");
        const bool slope = cmd.Given(DescentSlopeScroll().option);
        if (rod == slope)
            throw UsageError("give exactly one of --rod, --slope (see tirvolo-cli descent --help)");
        std::string* texts[kDescentInputs] = {&in.flInitialText, &in.flFinalText, &in.iasText,
                                              &in.machText, &in.windText};
        for (int i = 0; i < kDescentInputs; ++i) {
            const InputSpec spec = DescentInput(i);
            // The wind box holds "0" until it is changed.
            *texts[i] = i == 4 && !cmd.Given(spec.option) ? "0" : cmd.Input(spec);
        }
        if (rod) {
            in.mode = kFixedRod;
            if (!DescentRodValueFromText(cmd.Value("rod"), in.bar))
                throw UsageError("--rod must be " + DescentRodAcceptedText());
        } else {
            in.mode = kFixedSlope;
            in.bar = cmd.Scroll(DescentSlopeScroll(), DescentModeBar(kFixedSlope).value);
        }
        in.deltaIsa = cmd.Scroll(DeltaIsaScroll(), 0);
        in.limit250 = cmd.Given("limit-250");
        const DescentOutput result = CalculateDescent(in);
        if (!result.calculated) throw UsageError("the descent could not be calculated");
        const auto captions = DescentResultCaptions();
        const char* const keys[4] = {"time", "distance", "rod_initial", "rod_final"};
        std::vector<Result> results;
        for (int i = 0; i < 4; ++i)
            if (!result.dataR[i].empty())
                results.push_back({captions[i], keys[i], result.dataR[i], i == 0 ? ResultKind::Time : ResultKind::Number});
        if (!result.error.empty()) results.push_back({"Error", "error", result.error});
        cmd.Print(results);
        Command::Painter paint;
        if (result.picture) {
            const pictures::DescentPicture picture = *result.picture;
            paint = [picture](pictures::Canvas& canvas, double width, double height) {
                pictures::PaintDescent(canvas, picture, width, height);
            };
        }
        cmd.WriteSvg(420, 300, paint);
    });
    return c;
}

}  // namespace tirvolo::cli
