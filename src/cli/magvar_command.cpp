// tirvolo-cli magvar: the "Magnetic variation" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/magvar_calc.h"
#include "cli/commands.h"
#include "cli/coordinate_options.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeMagVarCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "magvar",
        "Magnetic variation at a point, altitude and date from the IGRF-10 or WMM2005 model", out);
    const PointInputs point = MagVarPointInputs();
    AddCoordinateOption(*c, "lat", point.lat, "latitude");
    AddCoordinateOption(*c, "lon", point.lon, "longitude");
    c->AddInput(MagVarAltitudeInput(), "geodetic altitude in ft (default 0)");
    AddDateOption(*c, "date", kMagVarFirstDate, kMagVarLastDate, "date");
    c->AddChoice("model", {"igrf10", "wmm2005"}, "geomagnetic model");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        const PointInputs boxes = MagVarPointInputs();
        MagVarInput in;
        in.decSep = kDecSep;
        in.lat = CoordinateOption(cmd, "lat", boxes.lat);
        in.lon = CoordinateOption(cmd, "lon", boxes.lon);
        in.altitudeText = cmd.Given("altitude") ? cmd.Input(MagVarAltitudeInput()) : "0";
        in.date = DateOption(cmd, "date", kMagVarFirstDate, kMagVarLastDate, kMagVarFirstDate);
        in.model = cmd.Choice("model");
        const MagVarOutput result = CalculateMagVar(in);
        if (!result.calculated) throw UsageError("the variation could not be calculated");
        cmd.Print({{"Magnetic variation", "variation", result.variation}});
    });
    return c;
}

}  // namespace tirvolo::cli
