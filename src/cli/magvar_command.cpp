// tirvolo-cli magvar: the "Magnetic variation" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/magvar_calc.h"
#include "core/geomag.h"
#include "cli/commands.h"
#include "cli/coordinate_options.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeMagVarCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "magvar",
        "Magnetic variation at a point, altitude and date from the IGRF-10, WMM2005 or WMM2025 "
        "model",
        out);
    c->SetExample("tirvolo-cli magvar --lat N48:51 --lon E002:21 --model wmm2005 --date 2005-01-01");
    const PointInputs point = MagVarPointInputs();
    AddCoordinateOption(*c, "lat", point.lat, "latitude");
    AddCoordinateOption(*c, "lon", point.lon, "longitude");
    c->AddInput(MagVarAltitudeInput(), "geodetic altitude in ft (default 0)");
    std::string dates;
    for (int i = 0; i < MagModelCount(); ++i)
        dates += std::string(i ? "; " : "") + MagModelAt(i).Word() + " " +
                 MagVarDateText(MagVarFirstDate(i)) + " to " + MagVarDateText(MagVarLastDate(i));
    AddDateOption(*c, "date",
                  "date, one of the model's: " + dates +
                      " (default today where the model has it, else its first date)");
    AddModelChoice(*c, "model", "geomagnetic model");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        const PointInputs boxes = MagVarPointInputs();
        MagVarInput in;
        in.decSep = kDecSep;
        in.lat = CoordinateOption(cmd, "lat", boxes.lat);
        in.lon = CoordinateOption(cmd, "lon", boxes.lon);
        in.altitudeText = cmd.Given("altitude") ? cmd.Input(MagVarAltitudeInput()) : "0";
        in.model = ModelChoice(cmd, "model");
        in.date = DateOption(cmd, "date", MagVarFirstDate(in.model), MagVarLastDate(in.model),
                             MagVarInitialDate(in.model, Today()), MagVarModelName(in.model));
        const MagVarOutput result = CalculateMagVar(in);
        if (!result.error.empty()) throw UsageError(result.error);
        if (!result.calculated) throw UsageError("the variation could not be calculated");
        cmd.Print({{"Magnetic variation", "variation", result.variation, ResultKind::EastWest}});
    });
    return c;
}

}  // namespace tirvolo::cli
