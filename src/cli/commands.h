// The commands of tirvolo-cli, one per calculator.
#pragma once

#include <memory>
#include <ostream>

#include "cli/command.h"

namespace tirvolo::cli {

// Each adds its subcommand to root; results go to out.
using CommandMaker = std::unique_ptr<Command> (*)(CLI::App& root, std::ostream& out);

std::unique_ptr<Command> MakeAtmosphereCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeSpeedCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeConvertCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeAngleCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeCalcCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeSunCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeTracksCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakePointCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeIntersectCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeMagVarCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeChangeoverCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeDescentCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeDensityAltitudeCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeStallCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeWindCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeTurnCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeRacetrackCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeHoldingCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeWeatherCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeDecodeCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeNavDBCommand(CLI::App& root, std::ostream& out);
std::unique_ptr<Command> MakeWaypointCommand(CLI::App& root, std::ostream& out);
// Not a calculator: runs many command lines read from standard input.
std::unique_ptr<Command> MakeBatchCommand(CLI::App& root, std::ostream& out);

}  // namespace tirvolo::cli
