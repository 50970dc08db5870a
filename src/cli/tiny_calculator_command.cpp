// tirvolo-cli calc: the "Tiny calculator" window's keys pressed in turn.
#include <CLI/CLI.hpp>
#include <algorithm>

#include "calculators/tiny_calculator_calc.h"
#include "cli/commands.h"

namespace tirvolo::cli {

namespace {

bool IsNumber(const std::string& token) {
    return !token.empty() && std::any_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::all_of(token.begin(), token.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

std::unique_ptr<Command> MakeCalcCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "calc",
        "The tiny calculator: its keys pressed in turn, by their captions (1 / 3 =, 20 10^X, 2 ASIN)",
        out);
    c->SetExample("tirvolo-cli calc 1 / 3 =");
    CLI::App& app = c->App();
    c->AddJson();
    // Everything after the options is a key, "--" (subtract) included.
    app.prefix_command();
    std::string keyList;
    for (const CalcKey& key : TinyCalculatorKeys("."))
        if (key.name.rfind("cmdnb", 0) != 0) keyList += (keyList.empty() ? "" : " ") + key.caption;
    c->SetNotes("KEYS: numbers such as 12.5 (their digits and separator), and " + keyList +
                ", in any case; '-' and '*' may stand for '--' and 'X'. A key that the calculator does "
                "not take at that point does nothing. --json may also come last.");
    c->SetRun([](Command& cmd) {
        std::vector<std::string> tokens = cmd.App().remaining();
        bool json = cmd.Given("json");
        if (!tokens.empty() && tokens.back() == "--json") {
            json = true;
            tokens.pop_back();
        }
        if (tokens.empty()) throw UsageError("no keys given (see tirvolo-cli calc --help)");
        std::vector<std::string> names;
        for (const std::string& token : tokens) {
            if (IsNumber(token)) {
                for (char ch : token)
                    names.push_back(ch == '.' ? "cmdPoint" : "cmdnb" + std::string(1, ch));
                continue;
            }
            const std::string name = TinyCalculatorKeyName(token);
            if (name.empty()) throw UsageError("unknown key '" + token + "' (see tirvolo-cli calc --help)");
            names.push_back(name);
        }
        TinyCalculator calculator(kDecSep);
        for (const std::string& name : names) calculator.Press(name);
        const std::vector<Result> results = {{"Display", "display", calculator.Display()},
                                             {"Exponent", "exponent", calculator.Exponent(), ResultKind::Text},
                                             {"Memory", "memory", calculator.MemoryText()},
                                             {"Error", "error", calculator.ErrorText()}};
        cmd.Print(results, json);
    });
    return c;
}

}  // namespace tirvolo::cli
