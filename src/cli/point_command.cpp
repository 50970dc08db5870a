// tirvolo-cli point: the "Point from track-distance" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/point_calc.h"
#include "cli/commands.h"
#include "cli/coordinate_options.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakePointCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "point",
        "Destination reached from a point along a track for a distance, on the sphere (GC, 1° = "
        "60 NM) or the WGS 84 spheroid",
        out);
    c->SetExample("tirvolo-cli point --from N45:00:00,E000:00:00 --track 0 --distance 60");
    AddPointOption(*c, PointOriginInputs(), "origin");
    c->AddInput(PointTrackInput(), "track from the origin, true or with --magnetic magnetic", true);
    const char* const units[4] = {"nm", "km", "m", "ft"};
    std::vector<InputVariant> distances;
    for (int u = 0; u < 4; ++u) distances.push_back({units[u], PointDistanceInput(u)});
    c->AddInput(distances, "distance from the origin in --unit", true);
    c->AddChoice("unit", {"nm", "km", "m", "ft"}, "distance unit");
    c->AddChoice("model", {"gc", "spheroid"}, "Earth model");
    c->AddFlag("magnetic", "the track is magnetic");
    c->AddInput(PointVariationInput(),
                "with --magnetic: the variation; left out, it is computed at the origin");
    AddVariationSettings(*c);
    c->AddJson();
    c->AddSvg("the path to the point on a world map");
    c->SetRun([](Command& cmd) {
        PointInput in;
        in.decSep = kDecSep;
        PointOption(cmd, PointOriginInputs(), in.lat, in.lon);
        in.unit = cmd.Choice("unit");
        in.trackText = cmd.Input(PointTrackInput());
        in.distanceText = cmd.Input(PointDistanceInput(in.unit));
        in.spheroid = cmd.Choice("model") == 1;
        in.magnetic = cmd.Given("magnetic");
        if (!in.magnetic && cmd.Given("variation"))
            throw UsageError("--variation is taken only with --magnetic");
        in.variationText = cmd.Input(PointVariationInput());
        VariationSettings(cmd, in.mvYear, in.mvModel);
        const PointOutput result = CalculatePoint(in);
        if (!result.calculated) throw UsageError("the point could not be calculated");
        std::vector<Result> results = {
            {"Latitude", "latitude", CommandLineCoordinate(result.dataR[0]), ResultKind::Coordinate},
            {"Longitude", "longitude", CommandLineCoordinate(result.dataR[1]), ResultKind::Coordinate}};
        if (!result.variationText.empty())
            results.push_back({"Magnetic variation (°)", "variation", result.variationText});
        cmd.Print(results);
        WriteRouteSvg(cmd, result.picture);
    });
    return c;
}

}  // namespace tirvolo::cli
