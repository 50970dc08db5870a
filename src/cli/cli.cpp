#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands.h"

namespace tirvolo {

namespace {

constexpr const char* kProgram = "tirvolo-cli";

// The commands in the order --help lists them: one line per calculator.
constexpr cli::CommandMaker kCommands[] = {
    cli::MakeAtmosphereCommand,
    cli::MakeSpeedCommand,
    cli::MakeSunCommand,
    cli::MakeConvertCommand,
    cli::MakeAngleCommand,
    cli::MakeCalcCommand,
    cli::MakeTracksCommand,
    cli::MakePointCommand,
    cli::MakeIntersectCommand,
    cli::MakeMagVarCommand,
    cli::MakeChangeoverCommand,
    cli::MakeDescentCommand,
    cli::MakeDensityAltitudeCommand,
    cli::MakeStallCommand,
    cli::MakeWindCommand,
    cli::MakeTurnCommand,
    cli::MakeRacetrackCommand,
    cli::MakeHoldingCommand,
    cli::MakeWeatherCommand,
    cli::MakeDecodeCommand,
    cli::MakeNavDBCommand,
    cli::MakeWaypointCommand,
};

int Fail(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << message << '\n';
    return 2;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Tirvolo aviation calculator: the calculations of the windows on the command line.",
                 kProgram};
    app.set_version_flag("--version", std::string(kProgram) + " " + TIRVOLO_VERSION);
    app.require_subcommand(1);
    app.footer("Run 'tirvolo-cli COMMAND --help' for the options of a command.\n"
               "Numbers are read and written with '.' as the decimal separator.");
    std::vector<std::unique_ptr<cli::Command>> commands;
    for (cli::CommandMaker make : kCommands) commands.push_back(make(app, out));

    if (args.empty()) {
        err << kProgram << ": no command given\n\n" << app.help();
        return 2;
    }
    const auto named = [&](const CLI::App* sub) { return sub->get_name() == args[0]; };
    if (args[0].rfind('-', 0) != 0 && app.get_subcommands(named).empty())
        return Fail(err, "unknown command '" + args[0] + "' (see tirvolo-cli --help)");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        std::string where = "tirvolo-cli";
        for (const CLI::App* sub : app.get_subcommands()) where += " " + sub->get_name();
        return Fail(err, std::string(e.what()) + " (see " + where + " --help)");
    } catch (const cli::UsageError& e) {
        return Fail(err, e.what());
    }
    for (const auto& command : commands)
        if (command->App().parsed()) return command->ExitStatus();
    return 0;
}

}  // namespace tirvolo
