// tirvolo-cli: the command-line calculator.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tirvolo {

// Runs one command line (without the program name); returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace cli {

// The command table as --help shows it, for the manual page and the shell
// completions, which are generated from it.
struct OptionDoc {
    std::string name;         // "--fl", or the value name of an argument ("ICAO")
    std::string value;        // "N", "X", "ft|m", "FILE"; empty for a flag
    std::string description;  // as --help prints it (lines joined by "\n")
    bool positional = false;
    bool required = false;
};

struct CommandDoc {
    std::string name;  // "speed", "wind known"
    std::string description;
    std::string example;
    std::vector<OptionDoc> options;
    bool hasSubcommands = false;  // "wind", "navdb": the words after it are commands
};

// Every command and subcommand, in the order --help lists them (menu order).
std::vector<CommandDoc> CommandTable();

// The description of the program that --help starts with.
std::string ProgramDescription();

}  // namespace cli
}  // namespace tirvolo
