// What every tirvolo-cli command shares: options derived from the calculators'
// input tables, their checks and messages, and the two output forms (lines
// "Label: value" as the window shows them, or one JSON object).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/inputspec.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tirvolo::cli {

// Numbers on the command line are always read and written with a full stop.
inline constexpr const char* kDecSep = ".";

// A bad command line: the message is printed after "tirvolo-cli: ", status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One variant of an input whose range depends on a unit or mode, with the
// words that say when it applies ("ft, true").
struct InputVariant {
    std::string when;
    InputSpec spec;
};

struct ScrollVariant {
    std::string when;
    ScrollSpec spec;
};

// One result: its label in the text output, its JSON key, its text.
struct Result {
    std::string label;
    std::string key;
    std::string text;
};

class Command {
public:
    // Adds the subcommand name to root. The command's body is run(*this) once
    // the line is parsed; it throws UsageError for a bad value.
    Command(CLI::App& root, const std::string& name, const std::string& description,
            std::ostream& out);

    CLI::App& App() { return *app_; }

    // A command under this one ("wind known"), owned by it; this command then
    // needs exactly one of its subcommands.
    Command& AddSubcommand(const std::string& name, const std::string& description);

    // --<option> for an input box; the help lists the accepted values of each
    // variant. The value name is "N" for integers and "X" for real numbers.
    void AddInput(const std::vector<InputVariant>& variants, const std::string& what,
                  bool required = false);
    void AddInput(const InputSpec& spec, const std::string& what, bool required = false);
    // --<option> for a scroll bar: its shown value, in the variant's unit.
    void AddScroll(const std::vector<ScrollVariant>& variants, const std::string& what);
    // --<name> WORD, one of choices; the first is the default.
    void AddChoice(const std::string& name, const std::vector<std::string>& choices,
                   const std::string& what);
    void AddFlag(const std::string& name, const std::string& what);
    // --json, on every command that prints results.
    void AddJson();

    // Whether --<name> was given (once at most; a second time is an error).
    bool Given(const std::string& name) const;
    // The value of --<name>; empty when not given.
    std::string Value(const std::string& name) const;
    // The text of an input: the value of --<spec.option>, which must be given
    // (unless the box may be empty) and accepted by the box, else UsageError
    // "--fl must be a whole number from 0 to 650 (flight level)".
    std::string Input(const InputSpec& spec) const;
    // The scroll value for --<spec.option>, or fallback when it is not given.
    int Scroll(const ScrollSpec& spec, int fallback) const;
    // The index of --<name>'s word among its choices (0 when not given).
    int Choice(const std::string& name) const;

    // Prints the results in the chosen form.
    void Print(const std::vector<Result>& results) const;
    // The same, as one JSON object when json is set, else as lines.
    void Print(const std::vector<Result>& results, bool json) const;

    void SetRun(std::function<void(Command&)> run);

    // The exit status of a run that printed what it had: 1 when a command that
    // fetches data got no answer. 0 unless the body sets it.
    void SetExitStatus(int status) { exitStatus_ = status; }
    int ExitStatus() const { return exitStatus_; }

private:
    CLI::Option* Find(const std::string& name) const;

    CLI::App* app_;
    std::ostream& out_;
    std::vector<std::pair<std::string, std::vector<std::string>>> choices_;
    int exitStatus_ = 0;
    std::vector<std::unique_ptr<Command>> subcommands_;
};

}  // namespace tirvolo::cli
