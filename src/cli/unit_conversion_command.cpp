// tirvolo-cli convert and angle: the two frames of the "Unit conversions" window.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include "calculators/unit_conversion_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
    return s;
}

// The index of word among names, without regard to case; a leading degree
// sign may be left out ("C" for "°C"). -1 when none matches.
int Match(const std::vector<std::string>& names, const std::string& word) {
    const std::string wanted = Lower(word);
    const std::string degree = "\xC2\xB0";
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = Lower(names[i]);
        if (name == wanted) return static_cast<int>(i);
        if (name.rfind(degree, 0) == 0 && name.substr(degree.size()) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> UnitNames(int type) {
    std::vector<std::string> names;
    for (const Unit& unit : UnitsOfType(type)) names.push_back(unit.name);
    return names;
}

}  // namespace

std::unique_ptr<Command> MakeConvertCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "convert", "A value converted between two units of one unit type ('--list' lists them)",
        out);
    c->SetExample("tirvolo-cli convert --type Speed --from kt --to km/h 1");
    CLI::App& app = c->App();
    const InputSpec value = ConversionValueInput();
    app.add_option("--type")->description("unit type, as --list names it (any case)")->type_name("TYPE");
    app.add_option("--from")->description("unit of the value")->type_name("UNIT");
    app.add_option("--to")->description("unit of the result")->type_name("UNIT");
    app.add_option("value")->description("the value to convert: " + OptionAcceptedText(value))->type_name("VALUE");
    c->AddFlag("list", "list the unit types and their units");
    c->AddJson();
    c->SetRun([value](Command& cmd) {
        const std::vector<std::string> types = UnitTypeNames();
        if (cmd.Given("list")) {
            std::vector<Result> results;
            for (int t = 0; t < kUnitTypeCount; ++t)
                results.push_back({types[static_cast<size_t>(t)], types[static_cast<size_t>(t)],
                                   Join(UnitNames(t))});
            cmd.Print(results);
            return;
        }
        for (const char* name : {"type", "from", "to"})
            if (!cmd.Given(name))
                throw UsageError(std::string("--") + name + " is required (see tirvolo-cli convert --help)");
        const int type = Match(types, cmd.Value("type"));
        if (type < 0) throw UsageError("--type must be one of: " + Join(types));
        const std::vector<std::string> units = UnitNames(type);
        const int from = Match(units, cmd.Value("from"));
        if (from < 0) throw UsageError("--from must be one of: " + Join(units));
        const int to = Match(units, cmd.Value("to"));
        if (to < 0) throw UsageError("--to must be one of: " + Join(units));
        CLI::Option* positional = cmd.App().get_option("value");
        if (positional->count() != 1) throw UsageError("one VALUE to convert is required");
        const std::string text = positional->results().front();
        if (!InputAccepts(value, text, kDecSep)) throw UsageError("VALUE must be " + OptionAcceptedText(value));
        const ConversionOutput result = CalculateConversion(type, from, to, text, kDecSep);
        if (!result.calculated) throw UsageError("the value could not be converted");
        cmd.Print({{"To (" + units[static_cast<size_t>(to)] + ")", "result", result.result}});
    });
    return c;
}

std::unique_ptr<Command> MakeAngleCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "angle",
        "An angle in decimal degrees (D), degrees and decimal minutes (D-M) and degrees, minutes "
        "and decimal seconds (D-M-S)",
        out);
    c->SetExample("tirvolo-cli angle --dms 10 30 36");
    CLI::App& app = c->App();
    const auto help = [](int form) {
        std::string text;
        for (const InputSpec& spec : AngleInputs(form))
            if (spec.maxLength > 0) text += (text.empty() ? "" : "; ") + OptionAcceptedText(spec);
        return text;
    };
    app.add_option("--d")->description("decimal degrees: " + help(kAngleD))->type_name("X")->expected(1);
    app.add_option("--dm")->description("degrees and decimal minutes (minutes may be left out): " + help(kAngleDM))
        ->type_name("D M")
        ->expected(1, 2);
    app.add_option("--dms")
        ->description("degrees, minutes and decimal seconds (those left out count 0): " + help(kAngleDMS))
        ->type_name("D M S")
        ->expected(1, 3);
    c->AddJson();
    c->SetRun([](Command& cmd) {
        const char* const names[3] = {"d", "dm", "dms"};
        int form = -1;
        for (int f = 0; f < 3; ++f) {
            if (cmd.App().get_option(std::string("--") + names[f])->count() == 0) continue;
            if (form >= 0) throw UsageError("give only one of --d, --dm and --dms");
            form = f;
        }
        if (form < 0) throw UsageError("one of --d, --dm and --dms is required");
        CLI::Option* option = cmd.App().get_option(std::string("--") + names[form]);
        const std::vector<std::string> values = option->results();
        const std::array<InputSpec, 3> specs = AngleInputs(form);
        std::array<std::string, 3> texts;
        for (size_t i = 0; i < 3; ++i) {
            if (specs[i].maxLength == 0) continue;
            if (i < values.size()) texts[i] = values[i];
            if (!InputAccepts(specs[i], texts[i], kDecSep))
                throw UsageError("--" + std::string(names[form]) + " " + specs[i].note + " must be " +
                                 OptionAcceptedText(specs[i]));
        }
        const AngleOutput result = CalculateAngle(form, texts, kDecSep);
        if (!result.calculated) throw UsageError("the angle could not be converted");
        cmd.Print({{"D", "d", result.texts.d},
                   {"D-M", "dm", result.texts.dm, ResultKind::Text},
                   {"D-M-S", "dms", result.texts.dms, ResultKind::Text}});
    });
    return c;
}

}  // namespace tirvolo::cli
