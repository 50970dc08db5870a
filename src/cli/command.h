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
#include "pictures/canvas.h"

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

// The exit status of a calculation the window refuses with a message.
inline constexpr int kRefusedStatus = 3;

// A calculation the window refuses, or data a command cannot obtain: the
// window's message is printed after "tirvolo-cli: " on standard error, and
// the run ends with the status.
struct Refusal : std::runtime_error {
    Refusal(const std::string& message, int status) : std::runtime_error(message), status(status) {}
    int status;
};

// The output cannot be written (the --svg file): the message is printed after
// "tirvolo-cli: ", status 1.
struct OutputError : std::runtime_error {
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

// How a result is written in JSON. A text the window shows in the place of a
// value ("NA", ">65000", "None", "Not calculable") is null, with the window's
// text beside it under "<key>_text".
enum class ResultKind {
    Number,      // a JSON number: "473" is 473, "0.821" is 0.821
    Text,        // a text as it is (a message, the holding sectors)
    Time,        // a time or duration as a text: "03:47", "0:05:00"
    Coordinate,  // a coordinate as the options take it: "N44:59:28.59"
    EastWest,    // a number after E or W ("E2.0", "W1.2"): the number, east
                 // positive, with the window's text beside it under "<key>_text"
};

// One result: its label in the text output, its JSON key, its text as the
// window shows it.
struct Result {
    std::string label;
    std::string key;
    std::string text;
    ResultKind kind = ResultKind::Number;
};

// What an input box takes, in the words of the command line: "a whole number
// from 0 to 650 (flight level)", "a number from -179 to 179 (degrees), up to 5
// characters counting sign and point" where the decimals that fit depend on
// the whole part.
std::string OptionAcceptedText(const InputSpec& spec);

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
    // --svg FILE, on a command whose window shows a picture.
    void AddSvg(const std::string& what);
    // When --svg was given: the picture (paint, or a blank one when paint is
    // empty) written to its file whole, or OutputError.
    using Painter = std::function<void(pictures::Canvas&, double width, double height)>;
    void WriteSvg(double width, double height, const Painter& paint) const;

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

    // Prints the results in the chosen form: lines "Label: text", leaving out
    // results without a text (and a unit the label already gives, as in
    // "Relative humidity (%): 100"), or one JSON object with every key (null
    // for no result). A result with the key "error" is the window's error
    // label: when it holds a message the calculation is refused (Refuse).
    void Print(const std::vector<Result>& results) const;
    // The same, as one JSON object when json is set, else as lines.
    void Print(const std::vector<Result>& results, bool json) const;
    // Ends the run with the window's message on standard error and the status
    // (3 for a refused calculation); with --json the object {"error": message}
    // is printed too.
    [[noreturn]] void Refuse(const std::string& message, int status = kRefusedStatus) const;
    // The refusal a printed "error" result left for RunCli to report, in this
    // command or one under it; nullptr when there is none.
    const Refusal* PendingRefusal() const;

    void SetRun(std::function<void(Command&)> run);

    // A command line that shows the command at work, printed by its --help
    // and in the manual page ("tirvolo-cli speed --cas 280 --fl 350"). It
    // ends the help, after the notes.
    void SetExample(const std::string& example);
    // Paragraphs that --help prints after the options, before the example.
    void SetNotes(const std::string& notes);
    const std::string& Example() const { return example_; }
    // The commands under this one, in the order they were added.
    const std::vector<std::unique_ptr<Command>>& Subcommands() const { return subcommands_; }

    // The exit status of a run that printed what it had: 1 when a command that
    // fetches data got no answer. 0 unless the body sets it.
    void SetExitStatus(int status) { exitStatus_ = status; }
    int ExitStatus() const { return exitStatus_; }

private:
    CLI::Option* Find(const std::string& name) const;
    // With --json, the object {"error": message} on one line.
    void PrintRefusal(const std::string& message) const;
    // The help's footer: the notes, then the example.
    void UpdateFooter();

    CLI::App* app_;
    std::ostream& out_;
    std::vector<std::pair<std::string, std::vector<std::string>>> choices_;
    int exitStatus_ = 0;
    std::string example_;
    std::string notes_;
    mutable std::shared_ptr<Refusal> refusal_;
    std::vector<std::unique_ptr<Command>> subcommands_;
};

}  // namespace tirvolo::cli
