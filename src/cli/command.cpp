#include "cli/command.h"

#include "pictures/style.h"
#include "pictures/svg_canvas.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/terminal_text.h"

namespace tirvolo::cli {

namespace {

std::string Dashed(const std::string& name) { return "--" + name; }

// A number as the windows write it: an optional minus sign, digits, an
// optional point and decimals, an optional exponent ("1.2250E+0"); nothing
// else, so "NA", ">65000", "06:05" and "N44 59 28.59" are not numbers.
bool NumberText(const std::string& text, double& value) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        size_t exponent = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    if (i != text.size()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// The text without a unit that the label already ends with: "100%" under
// "Relative humidity (%)" is "100".
std::string WithoutLabelUnit(const std::string& label, const std::string& text) {
    const size_t open = label.rfind(" (");
    if (open == std::string::npos || label.back() != ')') return text;
    const std::string unit = label.substr(open + 2, label.size() - open - 3);
    if (unit.empty() || text.size() <= unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0)
        return text;
    std::string bare = text.substr(0, text.size() - unit.size());
    while (!bare.empty() && bare.back() == ' ') bare.pop_back();
    double value = 0;
    return NumberText(bare, value) ? bare : text;
}

// A time or duration as the windows write it: digits, then one or two groups
// of a colon and two digits ("03:47", "0:05:00").
bool TimeText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == 0) return false;
    int groups = 0;
    while (i < text.size()) {
        if (text[i] != ':' || i + 2 >= text.size() || groups == 2) return false;
        if (!std::isdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        i += 3;
        ++groups;
    }
    return groups > 0;
}

// A coordinate as the options take it: a hemisphere letter, then degrees and
// the minutes and seconds after colons ("N44:59:28.59", "E002:21", "N49:0:46.1").
bool CoordinateText(const std::string& text) {
    if (text.size() < 2 || std::string("NSEW").find(text[0]) == std::string::npos) return false;
    bool digit = false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if ((c != ':' && c != '.') || !digit) return false;
        else digit = false;
    }
    return digit;
}

// The JSON of a number's text: whole numbers as integers ("012" is 12), the
// others as decimals.
nlohmann::ordered_json NumberJson(const std::string& text, double value) {
    if (text.find_first_of(".eE") == std::string::npos && std::fabs(value) < 9e15)
        return static_cast<long long>(value);
    return value;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? separator : "") + parts[i];
    return s;
}

}  // namespace

std::string OptionAcceptedText(const InputSpec& spec) {
    if (!spec.real) return AcceptedText(spec);
    // The decimals that fit in the box beside the largest whole part of the
    // range and its sign: when none do, the number of characters is the limit
    // ("-17.5" and "-179" both fit in five).
    const double largest = std::max(std::fabs(spec.min), std::fabs(spec.max));
    const int whole = static_cast<int>(std::to_string(static_cast<long long>(largest)).size());
    const bool sign = spec.min < 0;
    if (spec.maxLength - whole - 1 - (sign ? 1 : 0) >= 1) return AcceptedText(spec);
    std::string s = "a number from " + LimitText(spec, spec.min) + " to " + LimitText(spec, spec.max);
    if (!spec.note.empty()) s += " (" + spec.note + ")";
    return s + ", up to " + std::to_string(spec.maxLength) + " characters counting " +
           (sign ? "sign and point" : "the point");
}

Command::Command(CLI::App& root, const std::string& name, const std::string& description,
                 std::ostream& out)
    : app_(root.add_subcommand(name, description)), out_(out) {}

Command& Command::AddSubcommand(const std::string& name, const std::string& description) {
    app_->require_subcommand(1);
    subcommands_.push_back(std::make_unique<Command>(*app_, name, description, out_));
    return *subcommands_.back();
}

void Command::AddInput(const std::vector<InputVariant>& variants, const std::string& what,
                       bool required) {
    const InputSpec& first = variants.front().spec;
    std::string help = what;
    if (required) help += " (required)";
    if (variants.size() == 1) {
        help += ": " + OptionAcceptedText(first);
    } else {
        std::vector<std::string> parts;
        for (const InputVariant& v : variants) parts.push_back(v.when + ": " + OptionAcceptedText(v.spec));
        help += ":\n" + Join(parts, ";\n");
    }
    app_->add_option(Dashed(first.option))
        ->description(help)
        ->type_name(first.real ? "X" : "N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

void Command::AddInput(const InputSpec& spec, const std::string& what, bool required) {
    AddInput(std::vector<InputVariant>{{"", spec}}, what, required);
}

void Command::AddScroll(const std::vector<ScrollVariant>& variants, const std::string& what) {
    std::string help = what;
    if (variants.size() == 1) {
        help += ": " + ScrollAcceptedText(variants.front().spec);
    } else {
        std::vector<std::string> parts;
        for (const ScrollVariant& v : variants)
            parts.push_back(v.when + ": " + ScrollAcceptedText(v.spec));
        help += ":\n" + Join(parts, ";\n");
    }
    app_->add_option(Dashed(variants.front().spec.option))
        ->description(help)
        ->type_name(variants.front().spec.decimals > 0 ? "X" : "N")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

void Command::AddChoice(const std::string& name, const std::vector<std::string>& choices,
                        const std::string& what) {
    choices_.emplace_back(name, choices);
    app_->add_option(Dashed(name))
        ->description(what + " (default " + choices.front() + ")")
        ->type_name(Join(choices, "|"))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

void Command::AddFlag(const std::string& name, const std::string& what) {
    app_->add_flag(Dashed(name))->description(what);
}

void Command::AddJson() { AddFlag("json", "print one JSON object"); }

void Command::AddSvg(const std::string& what) {
    app_->add_option("--svg")
        ->description("also write " + what + " as an SVG file")
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

void Command::WriteSvg(double width, double height, const Painter& paint) const {
    if (!Given("svg")) return;
    const std::string path = Value("svg");
    if (path.empty()) throw UsageError("--svg needs a file name");
    pictures::SvgCanvas canvas(width, height);
    if (paint)
        paint(canvas, width, height);
    else
        pictures::PaintPaper(canvas, width, height);
    std::string error;
    if (!pictures::WriteTextFile(path, canvas.Document(), error)) throw OutputError(error);
}

CLI::Option* Command::Find(const std::string& name) const {
    return app_->get_option_no_throw(Dashed(name));
}

bool Command::Given(const std::string& name) const {
    CLI::Option* option = Find(name);
    if (!option || option->count() == 0) return false;
    if (option->count() > 1) throw UsageError(Dashed(name) + " given more than once");
    const std::string value = option->results().front();
    if (option->get_expected_min() == 0) {  // a flag
        if (value != "true") throw UsageError(Dashed(name) + " takes no value");
    } else if (value.rfind("--", 0) == 0) {
        // "--fl --json": the next option is not a value.
        throw UsageError(Dashed(name) + " needs a value");
    }
    return true;
}

std::string Command::Value(const std::string& name) const {
    return Given(name) ? Find(name)->results().front() : std::string();
}

std::string Command::Input(const InputSpec& spec) const {
    const std::string name = Dashed(spec.option);
    if (!Given(spec.option)) {
        if (spec.mayBeEmpty) return std::string();
        throw UsageError(name + " is required (see tirvolo-cli " + app_->get_name() + " --help)");
    }
    const std::string text = Value(spec.option);
    if (!InputAccepts(spec, text, kDecSep)) throw UsageError(name + " must be " + OptionAcceptedText(spec));
    return text;
}

int Command::Scroll(const ScrollSpec& spec, int fallback) const {
    if (!Given(spec.option)) return fallback;
    int value = 0;
    if (!ScrollValueFromText(spec, Value(spec.option), value))
        throw UsageError(Dashed(spec.option) + " must be " + ScrollAcceptedText(spec));
    return value;
}

int Command::Choice(const std::string& name) const {
    const auto entry = std::find_if(choices_.begin(), choices_.end(),
                                    [&](const auto& c) { return c.first == name; });
    if (entry == choices_.end() || !Given(name)) return 0;
    const std::vector<std::string>& words = entry->second;
    const std::string value = Value(name);
    const auto it = std::find(words.begin(), words.end(), value);
    if (it == words.end())
        throw UsageError(Dashed(name) + " must be " + Join(words, " or "));
    return static_cast<int>(it - words.begin());
}

void Command::Print(const std::vector<Result>& results) const { Print(results, Given("json")); }

void Command::Print(const std::vector<Result>& results, bool json) const {
    for (const Result& r : results)
        if (r.key == "error" && !r.text.empty()) {
            // The rest of the run (a picture the window shows blank) still
            // happens; RunCli reports the refusal once the command is done.
            PrintRefusal(r.text);
            refusal_ = std::make_shared<Refusal>(r.text, kRefusedStatus);
            return;
        }
    if (json) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const Result& r : results) {
            if (r.key == "error") continue;
            const std::string text = WithoutLabelUnit(r.label, r.text);
            double value = 0;
            if (text.empty()) {
                object[r.key] = nullptr;
            } else if (r.kind == ResultKind::Text || r.key == "message") {
                object[r.key] = text;
            } else if (r.kind == ResultKind::Number && NumberText(text, value)) {
                object[r.key] = NumberJson(text, value);
            } else if ((r.kind == ResultKind::Time && TimeText(text)) ||
                       (r.kind == ResultKind::Coordinate && CoordinateText(text))) {
                object[r.key] = text;
            } else if (r.kind == ResultKind::EastWest && (text[0] == 'E' || text[0] == 'W') &&
                       text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1])) &&
                       NumberText(text.substr(1), value)) {
                // The letter is the sign: west is negative.
                object[r.key] = text[0] == 'W' && value != 0 ? -value : value;
                object[r.key + "_text"] = text;
            } else {
                object[r.key] = nullptr;
                object[r.key + "_text"] = text;
            }
        }
        // Text that is not UTF-8 (a file name in another encoding) is written
        // with replacement characters rather than refused.
        out_ << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return;
    }
    for (const Result& r : results) {
        if (r.key == "error" || r.text.empty()) continue;
        out_ << TerminalSafe(r.label + ": " + WithoutLabelUnit(r.label, r.text)) << '\n';
    }
}

void Command::Refuse(const std::string& message, int status) const {
    PrintRefusal(message);
    throw Refusal(message, status);
}

const Refusal* Command::PendingRefusal() const {
    if (refusal_) return refusal_.get();
    for (const auto& sub : subcommands_)
        if (const Refusal* r = sub->PendingRefusal()) return r;
    return nullptr;
}

void Command::PrintRefusal(const std::string& message) const {
    if (Given("json")) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        std::string oneLine = message;
        for (const char* breakText : {"\r\n", "\n"})
            for (size_t at; (at = oneLine.find(breakText)) != std::string::npos;)
                oneLine.replace(at, std::string(breakText).size(), " ");
        object["error"] = oneLine;
        out_ << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    }
}

void Command::SetExample(const std::string& example) {
    example_ = example;
    UpdateFooter();
}

void Command::SetNotes(const std::string& notes) {
    notes_ = notes;
    while (!notes_.empty() && notes_.back() == '\n') notes_.pop_back();
    UpdateFooter();
}

void Command::UpdateFooter() {
    // The help's layout (help_format.cpp) takes the lines indented by two as
    // the example, the others as text to wrap.
    std::string footer = notes_;
    if (!example_.empty()) footer += (footer.empty() ? "" : "\n\n") + std::string("Example:\n  ") + example_;
    app_->footer(footer);
}

void Command::SetRun(std::function<void(Command&)> run) {
    app_->callback([this, run] { run(*this); });
}

}  // namespace tirvolo::cli
