// tirvolo-cli batch: one command a line on standard input, one JSON object a
// line on standard output.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/commands.h"

namespace tirvolo::cli {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string ErrorLine(const std::string& message, int status) {
    Json j = Json::object();
    j["error"] = message;
    j["status"] = status;
    return Dump(j);
}

// Shell-like words: blanks separate them; '...' keeps its text as it is;
// "..." keeps it but for \" and \\; a backslash outside quotes takes the next
// character as it is.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) throw UsageError("unterminated ' in the line");
            word.append(line, i + 1, end - i - 1);
            i = end;
            inWord = true;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) throw UsageError("unterminated \" in the line");
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                word.push_back(line[i]);
            }
            inWord = true;
        } else if (c == '\\') {
            if (i + 1 >= line.size()) throw UsageError("a \\ ends the line");
            word.push_back(line[++i]);
            inWord = true;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

// A JSON value given for an option or an argument, as its command-line text.
std::string ValueText(const Json& value, const std::string& what) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    throw UsageError(what + " must be a string or a number");
}

std::vector<std::string> JsonWords(const std::string& line) {
    Json j;
    try {
        j = Json::parse(line);
    } catch (const Json::parse_error& e) {
        std::string message = e.what();
        const std::size_t tag = message.find("] ");
        if (tag != std::string::npos) message.erase(0, tag + 2);
        throw UsageError("not a JSON object: " + message);
    }
    if (!j.is_object()) throw UsageError("not a JSON object");
    std::vector<std::string> words;
    for (const auto& [key, value] : j.items())
        if (key != "command" && key != "options" && key != "args")
            throw UsageError("unknown key \"" + key + "\" (a line takes \"command\", \"options\" and \"args\")");

    const auto command = j.find("command");
    if (command == j.end()) throw UsageError("no \"command\" in the object");
    if (command->is_string()) {
        words = SplitWords(command->get<std::string>());
    } else if (command->is_array()) {
        for (const Json& w : *command) {
            if (!w.is_string()) throw UsageError("\"command\" must be a string or an array of strings");
            words.push_back(w.get<std::string>());
        }
    } else {
        throw UsageError("\"command\" must be a string or an array of strings");
    }
    if (words.empty()) throw UsageError("\"command\" is empty");
    for (const std::string& w : words)
        if (w.empty() || w[0] == '-') throw UsageError("\"command\" holds command names only, not '" + w + "'");

    // The result is JSON whatever "options" says of "json".
    words.push_back("--json");
    if (const auto options = j.find("options"); options != j.end()) {
        if (!options->is_object()) throw UsageError("\"options\" must be an object");
        for (const auto& [name, value] : options->items()) {
            if (name.empty() || name[0] == '-')
                throw UsageError("option names in \"options\" are written without dashes, not '" + name + "'");
            if (name == "json") continue;
            if (value.is_boolean()) {
                if (value.get<bool>()) words.push_back("--" + name);  // a flag; false leaves it out
                continue;
            }
            words.push_back("--" + name);
            words.push_back(ValueText(value, "the value of \"" + name + "\""));
        }
    }
    if (const auto args = j.find("args"); args != j.end()) {
        if (!args->is_array()) throw UsageError("\"args\" must be an array");
        // After the options, as on the command line (the calculator's keys
        // include "--", so no "--" ends the options here).
        for (const Json& a : *args) words.push_back(ValueText(a, "each of \"args\""));
    }
    return words;
}

// The first line of a message the single command would print on standard
// error, without the program's name.
std::string ErrorMessage(const std::string& err) {
    std::string message = err.substr(0, err.find('\n'));
    const std::string prefix = "tirvolo-cli: ";
    if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    return message.empty() ? std::string("the command failed") : message;
}

// While a line runs, standard input gives nothing: a command that would read
// it (decode without a report) must not eat the lines that follow.
class DetachedStdin {
public:
    DetachedStdin() : saved_(std::cin.rdbuf(&empty_)) {}
    ~DetachedStdin() { std::cin.rdbuf(saved_); }

private:
    std::stringbuf empty_;
    std::streambuf* saved_;
};

// Reads one line without its end into line; false at the end of the input.
// A line longer than kBatchMaxLine is read to its end but not kept: overlong.
bool ReadLine(std::streambuf& in, std::string& line, bool& overlong) {
    line.clear();
    overlong = false;
    int c = in.sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
        if (line.size() < kBatchMaxLine)
            line.push_back(static_cast<char>(c));
        else
            overlong = true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

std::vector<std::string> BatchLineWords(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) throw UsageError("empty line");
    const bool json = line[first] == '{';
    std::vector<std::string> words = json ? JsonWords(line) : SplitWords(line);
    if (words.front() == "batch") throw UsageError("batch cannot run in a batch");
    // No word of a real command line can hold one, and the commands take
    // their words as C strings in places.
    for (const std::string& word : words)
        if (word.find('\0') != std::string::npos)
            throw UsageError("a zero byte in the line (no command-line word can hold one)");
    if (json) return words;
    // Every result is JSON: --json last, where every command takes it,
    // unless the line has it already.
    if (std::find(words.begin(), words.end(), "--json") == words.end()) words.push_back("--json");
    return words;
}

std::string RunBatchLine(const std::string& line) {
    try {
        const std::vector<std::string> words = BatchLineWords(line);
        std::ostringstream out, err;
        int status;
        {
            DetachedStdin detached;
            status = RunCli(words, out, err);
        }
        const std::string text = out.str();
        // Exactly one JSON object on one line: the command's result.
        if (!text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1 && text.front() == '{') {
            if (Json::accept(text)) return text.substr(0, text.size() - 1);
        }
        if (status == 2) return ErrorLine(ErrorMessage(err.str()), 2);
        if (!err.str().empty()) return ErrorLine(ErrorMessage(err.str()), status ? status : 1);
        return ErrorLine("the command gives no JSON result (help and version are not answered in a batch)", 2);
    } catch (const UsageError& e) {
        return ErrorLine(e.what(), 2);
    } catch (const std::exception& e) {
        return ErrorLine(std::string("the command failed: ") + e.what(), 1);
    }
}

int RunBatch(std::istream& in, std::ostream& out) {
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return 0;
    std::string line;
    bool overlong = false;
    while (ReadLine(*buffer, line, overlong)) {
        if (overlong)
            out << ErrorLine("line longer than " + std::to_string(kBatchMaxLine) + " bytes", 2) << '\n';
        else
            out << RunBatchLine(line) << '\n';
        out.flush();
        if (!out) return 1;
    }
    return 0;
}

std::unique_ptr<Command> MakeBatchCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "batch",
        "Many commands in one call: one command a line on standard input (the words of the command "
        "line, or a JSON object {\"command\", \"options\", \"args\"}), one JSON object a line on "
        "standard output, {\"error\", \"status\"} for a line that cannot be run; lines of up to " +
            std::to_string(kBatchMaxLine) + " bytes",
        out);
    c->SetExample("tirvolo-cli batch < commands.txt");
    c->SetRun([&out](Command& cmd) { cmd.SetExitStatus(RunBatch(std::cin, out)); });
    return c;
}

}  // namespace tirvolo::cli
