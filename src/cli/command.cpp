#include "cli/command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace tirvolo::cli {

namespace {

std::string Dashed(const std::string& name) { return "--" + name; }

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? separator : "") + parts[i];
    return s;
}

}  // namespace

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
        help += ": " + AcceptedText(first);
    } else {
        std::vector<std::string> parts;
        for (const InputVariant& v : variants) parts.push_back(v.when + ": " + AcceptedText(v.spec));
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
    if (!InputAccepts(spec, text, kDecSep)) throw UsageError(name + " must be " + AcceptedText(spec));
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
    if (json) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const Result& r : results) object[r.key] = r.text;
        out_ << object.dump() << '\n';
        return;
    }
    for (const Result& r : results) out_ << r.label << ": " << r.text << '\n';
}

void Command::SetRun(std::function<void(Command&)> run) {
    app_->callback([this, run] { run(*this); });
}

}  // namespace tirvolo::cli
