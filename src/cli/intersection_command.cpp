// tirvolo-cli intersect: the "Radial intersection" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/intersection_calc.h"
#include "cli/commands.h"
#include "cli/coordinate_options.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeIntersectCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "intersect", "Where two great-circle radials from two points cross", out);
    c->SetExample("tirvolo-cli intersect --from1 N10:00:00,E020:00:00 --track1 30 --from2 N12:00:00,E025:00:00 --track2 300");
    for (int p = 0; p < 2; ++p) {
        const std::string n = p == 0 ? "first" : "second";
        AddPointOption(*c, IntersectionPointInputs(p), n + " point");
        c->AddInput(IntersectionTrackInput(p), "track from the " + n + " point", true);
        c->AddInput(IntersectionVariationInput(p),
                    "with --magnetic: the variation at the " + n +
                        " point; left out, it is computed there");
    }
    c->AddFlag("magnetic", "the tracks are magnetic");
    AddVariationSettings(*c);
    c->AddJson();
    c->SetRun([](Command& cmd) {
        IntersectionInput in;
        in.decSep = kDecSep;
        in.magnetic = cmd.Given("magnetic");
        for (int p = 0; p < 2; ++p) {
            PointOption(cmd, IntersectionPointInputs(p), in.lat[p], in.lon[p]);
            in.trackText[p] = cmd.Input(IntersectionTrackInput(p));
            const InputSpec mv = IntersectionVariationInput(p);
            if (!in.magnetic && cmd.Given(mv.option))
                throw UsageError("--" + mv.option + " is taken only with --magnetic");
            in.variationText[p] = cmd.Input(mv);
        }
        VariationSettings(cmd, in.mvYear, in.mvModel);
        const IntersectionOutput result = CalculateIntersection(in);
        if (!result.calculated) throw UsageError("the intersection could not be calculated");
        cmd.Print({{"Latitude", "latitude", CommandLineCoordinate(result.dataR[0]), ResultKind::Coordinate},
                   {"Longitude", "longitude", CommandLineCoordinate(result.dataR[1]), ResultKind::Coordinate}});
    });
    return c;
}

}  // namespace tirvolo::cli
