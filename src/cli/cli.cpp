#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/help_format.h"
#include "core/terminal_text.h"

namespace tirvolo {

namespace {

constexpr const char* kProgram = "tirvolo-cli";

constexpr const char* kDescription =
    "Tirvolo aviation calculator: the calculations of the windows on the command line.";

// The commands in the order --help lists them, that of the main menu's
// entries: one command per calculator window, then the ones for several
// lines at once. Each with the name its maker gives it (a call builds only the
// command it names).
struct CommandEntry {
    const char* name;
    cli::CommandMaker make;
};
constexpr CommandEntry kCommands[] = {
    {"atmosphere", cli::MakeAtmosphereCommand},
    {"speed", cli::MakeSpeedCommand},
    {"changeover", cli::MakeChangeoverCommand},
    {"descent", cli::MakeDescentCommand},
    {"density-altitude", cli::MakeDensityAltitudeCommand},
    {"wind", cli::MakeWindCommand},
    {"turn", cli::MakeTurnCommand},
    {"tracks", cli::MakeTracksCommand},
    {"point", cli::MakePointCommand},
    {"intersect", cli::MakeIntersectCommand},
    {"magvar", cli::MakeMagVarCommand},
    {"sun", cli::MakeSunCommand},
    {"convert", cli::MakeConvertCommand},
    {"angle", cli::MakeAngleCommand},
    {"stall", cli::MakeStallCommand},
    {"racetrack", cli::MakeRacetrackCommand},
    {"holding", cli::MakeHoldingCommand},
    {"calc", cli::MakeCalcCommand},
    {"weather", cli::MakeWeatherCommand},
    {"decode", cli::MakeDecodeCommand},
    {"waypoint", cli::MakeWaypointCommand},
    {"navdb", cli::MakeNavDBCommand},
    {"batch", cli::MakeBatchCommand},
};

int Fail(std::ostream& err, const std::string& message) {
    // Messages echo what was typed or read: never raw control characters.
    err << kProgram << ": " << TerminalSafe(message) << '\n';
    return 2;
}

// The program's options and the commands added to app: only the one named
// when only is not empty, else all.
std::vector<std::unique_ptr<cli::Command>> AddCommands(CLI::App& app, std::ostream& out,
                                                       const std::string& only = std::string()) {
    // Set first, so that every command's help has the same layout.
    app.formatter(std::make_shared<cli::WrappingFormatter>(cli::HelpWidth()));
    app.set_version_flag("--version", std::string(kProgram) + " " + TIRVOLO_VERSION);
    app.require_subcommand(1);
    std::vector<std::unique_ptr<cli::Command>> commands;
    for (const CommandEntry& entry : kCommands) {
        if (!only.empty() && only != entry.name) continue;
        commands.push_back(entry.make(app, out));
        if (commands.back()->App().get_name() != entry.name)
            throw std::logic_error(std::string("command table: ") + entry.name + " is named " +
                                   commands.back()->App().get_name());
    }
    // Set after the commands are added, so that their help does not repeat it.
    app.footer("Run 'tirvolo-cli COMMAND --help' for the options of a command.\n"
               "Numbers are read and written with '.' as the decimal separator.");
    return commands;
}

void Describe(const cli::Command& command, const std::string& prefix, std::vector<cli::CommandDoc>& table) {
    CLI::App& app = const_cast<cli::Command&>(command).App();
    cli::CommandDoc doc;
    doc.name = prefix + app.get_name();
    doc.description = app.get_description();
    doc.example = command.Example();
    doc.hasSubcommands = !command.Subcommands().empty();
    for (const CLI::Option* option : app.get_options()) {
        if (option == app.get_help_ptr() || option == app.get_help_all_ptr()) continue;
        cli::OptionDoc o;
        o.positional = option->nonpositional() == false;
        o.name = o.positional ? option->get_type_name() : "--" + option->get_lnames().front();
        o.value = o.positional || option->get_expected_min() == 0 ? std::string() : option->get_type_name();
        o.description = option->get_description();
        // Required inputs are checked by the command itself and say so in their help.
        o.required = option->get_required() || o.description.find("(required)") != std::string::npos;
        doc.options.push_back(o);
    }
    table.push_back(doc);
    for (const auto& sub : command.Subcommands()) Describe(*sub, doc.name + " ", table);
}

}  // namespace

namespace cli {

std::vector<CommandDoc> CommandTable() {
    CLI::App app{kDescription, kProgram};
    std::ostringstream unused;
    const auto commands = AddCommands(app, unused);
    std::vector<CommandDoc> table;
    for (const auto& command : commands) Describe(*command, "", table);
    return table;
}

std::string ProgramDescription() { return kDescription; }

}  // namespace cli

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{kDescription, kProgram};
    // A line that names its command builds that command only; the others
    // (--help, --version, no command) see them all.
    const bool named = !args.empty() && args[0].rfind('-', 0) != 0;
    const std::vector<std::unique_ptr<cli::Command>> commands =
        AddCommands(app, out, named ? args[0] : std::string());

    if (args.empty()) {
        err << kProgram << ": no command given\n\n" << app.help();
        return 2;
    }
    if (named && commands.empty())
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
    } catch (const cli::Refusal& e) {
        // The window's message, which may run over several lines.
        std::string message = e.what();
        for (size_t at; (at = message.find("\r\n")) != std::string::npos;) message.replace(at, 2, "\n");
        err << kProgram << ": " << TerminalSafe(message) << '\n';
        return e.status;
    } catch (const cli::OutputError& e) {
        err << kProgram << ": " << TerminalSafe(e.what()) << '\n';
        return 1;
    }
    for (const auto& command : commands) {
        if (!command->App().parsed()) continue;
        if (const cli::Refusal* refusal = command->PendingRefusal()) {
            err << kProgram << ": " << TerminalSafe(refusal->what()) << '\n';
            return refusal->status;
        }
        return command->ExitStatus();
    }
    return 0;
}

}  // namespace tirvolo
