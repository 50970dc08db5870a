// tirvolo-cli tracks: the "Tracks and distance" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/tracks_calc.h"
#include "cli/commands.h"
#include "cli/coordinate_options.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeTracksCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "tracks",
        "Initial and final tracks and distance between two points on a great circle (GC), a rhumb "
        "line (RL) and the WGS 84 spheroid",
        out);
    c->SetExample("tirvolo-cli tracks --from N45:00:00,E000:00:00 --to N46:00:00,E000:00:00");
    AddPointOption(*c, TracksOriginInputs(), "origin");
    AddPointOption(*c, TracksDestinationInputs(), "destination");
    c->AddFlag("magnetic", "magnetic tracks, with the variation computed at each end");
    c->AddChoice("unit", {"nm", "km", "m", "ft"},
                 "distance unit (m only below 99999.5 m, ft only below 99999.5 ft)");
    AddVariationSettings(*c);
    c->AddJson();
    c->AddSvg("the great circle and the rhumb line on a world map");
    c->SetRun([](Command& cmd) {
        TracksInput in;
        in.decSep = kDecSep;
        PointOption(cmd, TracksOriginInputs(), in.lat1, in.lon1);
        PointOption(cmd, TracksDestinationInputs(), in.lat2, in.lon2);
        in.magnetic = cmd.Given("magnetic");
        in.unit = cmd.Choice("unit");
        VariationSettings(cmd, in.mvYear, in.mvModel);
        const TracksOutput result = CalculateTracks(in);
        if (!result.calculated) throw UsageError("the tracks could not be calculated");
        const char* const unitWords[4] = {"nm", "km", "m", "ft"};
        if (!result.unitAvailable[in.unit])
            throw UsageError(std::string("--unit ") + unitWords[in.unit] +
                             " is offered only when every distance is below 99999.5 " +
                             unitWords[in.unit]);
        const char* const rows[3] = {"gc", "rl", "spheroid"};
        const char* const rowTitles[3] = {"GC", "RL", "SPH"};
        const char* const unitNames[4] = {"NM", "km", "m", "Ft"};
        std::vector<Result> results;
        for (int r = 0; r < 3; ++r) {
            const std::string key = rows[r], title = rowTitles[r];
            results.push_back({title + " TRK ini", key + "_initial_track", result.dataR[3 * r]});
            results.push_back({title + " TRK fin", key + "_final_track", result.dataR[3 * r + 1]});
            results.push_back({title + " Dist (" + unitNames[in.unit] + ")", key + "_distance",
                               result.dataR[3 * r + 2]});
        }
        cmd.Print(results);
        WriteRouteSvg(cmd, result.picture);
    });
    return c;
}

}  // namespace tirvolo::cli
