// tirvolo-cli density-altitude: the "Density altitude" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/density_altitude_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeDensityAltitudeCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "density-altitude",
        "Station pressure, relative humidity and density altitude of an aerodrome from its "
        "altitude, the altimeter setting (local QNH), the temperature and the dew point",
        out);
    c->SetExample("tirvolo-cli density-altitude --altitude 5000 --altimeter 1013 --temperature 30 --dew-point 10");
    const char* const what[kDensityInputs] = {"geometric altitude of the aerodrome",
                                              "altimeter setting (local QNH)", "air temperature",
                                              "dew point (above the temperature it is taken as the temperature)"};
    for (int i = 0; i < kDensityInputs; ++i) {
        if (i == 0) {
            c->AddInput(DensityAltitudeInput(0, 0), what[0], true);
            continue;
        }
        c->AddInput({{"metric", DensityAltitudeInput(i, 0)}, {"us", DensityAltitudeInput(i, 1)}},
                    what[i], true);
    }
    c->AddChoice("units", {"metric", "us"}, "units of the altimeter setting, temperatures and pressure");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        DensityAltitudeInputs in;
        in.decSep = kDecSep;
        in.unitSystem = cmd.Choice("units");
        std::string* texts[kDensityInputs] = {&in.altitudeText, &in.altimeterText,
                                              &in.temperatureText, &in.dewPointText};
        for (int i = 0; i < kDensityInputs; ++i)
            *texts[i] = cmd.Input(DensityAltitudeInput(i, in.unitSystem));
        const DensityAltitudeOutput result = CalculateDensityAltitude(in);
        if (!result.calculated) throw UsageError("the density altitude could not be calculated");
        const DensityResultTexts labels = DensityAltitudeResultTexts(in.unitSystem);
        const char* const keys[3] = {"station_pressure", "relative_humidity", "density_altitude"};
        std::vector<Result> results;
        for (int i = 0; i < 3; ++i) results.push_back({labels.captions[i], keys[i], result.dataR[i]});
        if (result.dewPointCorrected)
            results.push_back({DensityAltitudeInput(3, in.unitSystem).caption, "dew_point",
                               result.dewPointText});
        cmd.Print(results);
    });
    return c;
}

}  // namespace tirvolo::cli
