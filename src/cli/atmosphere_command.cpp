// tirvolo-cli atmosphere: the "Atmosphere data" window on the command line.
#include <CLI/CLI.hpp>

#include "calculators/atmosphere_calc.h"
#include "calculators/common_inputs.h"
#include "cli/commands.h"

namespace tirvolo::cli {

std::unique_ptr<Command> MakeAtmosphereCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "atmosphere",
        "Temperature, pressure, density, speed of sound and the standard ratios theta, delta and "
        "sigma at one altitude",
        out);
    c->SetExample("tirvolo-cli atmosphere --altitude 11000 --altitude-unit m --altitude-type geopotential");
    std::vector<InputVariant> altitudes;
    for (int units : {0, 1})
        for (int type : {0, 1})
            altitudes.push_back({std::string(units ? "m" : "ft") + (type ? " geopotential" : " true"),
                                 AtmosphereAltitudeInput(units, type)});
    c->AddInput(altitudes, "altitude", true);
    c->AddChoice("altitude-unit", {"ft", "m"}, "unit of the altitude");
    c->AddChoice("altitude-type", {"true", "geopotential"}, "geometric (true) or geopotential altitude");
    c->AddChoice("units", {"metric", "us"}, "output units");
    c->AddScroll({{"", DeltaIsaScroll()}}, "temperature deviation from ISA");
    c->AddScroll({{"metric", MslpScroll(0)}, {"us", MslpScroll(1)}},
                 "mean sea level pressure (--delta-isa or --mslp selects the non-standard atmosphere)");
    c->AddFlag("scientific", "scientific format for pressure, density and ratios");
    c->AddJson();
    c->SetRun([](Command& cmd) {
        AtmosphereInput in;
        in.decSep = kDecSep;
        in.altUnits = cmd.Choice("altitude-unit");
        in.altType = cmd.Choice("altitude-type");
        in.unitSystem = cmd.Choice("units");
        in.altitudeText = cmd.Input(AtmosphereAltitudeInput(in.altUnits, in.altType));
        in.deltaIsa = cmd.Scroll(DeltaIsaScroll(), 0);
        in.mslp = cmd.Scroll(MslpScroll(in.unitSystem), 0);
        in.nonStandard = cmd.Given("delta-isa") || cmd.Given("mslp");
        in.scientific = cmd.Given("scientific");
        const AtmosphereOutput result = CalculateAtmosphere(in);
        if (!result.calculated) throw UsageError("the atmosphere could not be calculated");
        const AtmosphereCaptions captions = AtmosphereUnitCaptions(in.unitSystem);
        const char* const keys[7] = {"temperature", "pressure", "density", "speed_of_sound",
                                     "theta", "delta", "sigma"};
        const std::string labels[7] = {captions.results[0], captions.results[1],
                                       captions.results[2], captions.results[3],
                                       "Temperature ratio (theta)", "Pressure ratio (delta)",
                                       "Density ratio (sigma)"};
        std::vector<Result> results;
        for (int i = 0; i < 7; ++i) results.push_back({labels[i], keys[i], result.dataR[i]});
        cmd.Print(results);
    });
    return c;
}

}  // namespace tirvolo::cli
