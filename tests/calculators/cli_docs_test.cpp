// The manual pages and the shell completions of tirvolo-cli, as the build
// writes them from the command table: the pages render without a warning and
// name every command and option; every command's example runs; the bash, zsh
// and fish completions load in their shells and complete commands, options
// and option words.
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "cli/cli.h"

namespace tirvolo {
namespace {

const std::string kGenerated = TIRVOLO_GENERATED_DIR;
const std::string kSource = TIRVOLO_SOURCE_DIR;

struct ShellRun {
    int status;
    std::string out;
};

// Runs a shell command line; standard error joins standard output.
ShellRun Shell(const std::string& command) {
    ShellRun r{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The manual page as man shows it at 80 columns, and what it warned about.
ShellRun Rendered(const std::string& page) {
    return Shell("MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8 man --warnings -l " + Quote(page) +
                 " 2>/dev/null | col -bx");
}

class ManPageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ManPageTest, RendersWithoutWarnings) {
    const std::string page = GetParam();
    const ShellRun warnings = Shell("LC_ALL=C.UTF-8 groff -ww -z -man -k " + Quote(page));
    EXPECT_EQ(warnings.status, 0);
    EXPECT_EQ(warnings.out, "") << page;
    const ShellRun man = Shell("MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l " + Quote(page) + " 2>&1 >/dev/null");
    EXPECT_EQ(man.out, "") << page;
    const ShellRun text = Rendered(page);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES",
                                "SEE ALSO"})
        EXPECT_NE(text.out.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    std::istringstream lines(text.out);
    for (std::string line; std::getline(lines, line);) {
        // Characters, not bytes: a degree sign is two bytes.
        size_t width = 0;
        for (unsigned char c : line) width += (c & 0xC0) != 0x80;
        EXPECT_LE(width, 80u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ManPageTest,
                         ::testing::Values(kSource + "/dist/linux/man/tirvolo.1", kGenerated + "/tirvolo-cli.1"));

TEST(ManPages, TheProgramsPageNamesItsVariablesAndWindows) {
    const std::string text = Rendered(kSource + "/dist/linux/man/tirvolo.1").out;
    for (const char* word : {"TIRVOLO_WEATHER_URL", "TIRVOLO_UPDATE_URL", "TIRVOLO_SETTINGS_DIR", "weather",
                             "database", "links", "update", "changeover", "stall", "calculator", "F1",
                             "/usr/share/tirvolo/help/"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_EQ(text.find("as they are provided"), std::string::npos);
}

TEST(ManPages, TheCommandPageListsEveryCommandAndOption) {
    const std::string text = Rendered(kGenerated + "/tirvolo-cli.1").out;
    const std::vector<cli::CommandDoc> table = cli::CommandTable();
    ASSERT_GE(table.size(), 22u);
    // Each command's heading, in the table's order (that of --help).
    std::vector<size_t> headings;
    size_t at = 0;
    for (const cli::CommandDoc& c : table) {
        const size_t heading = text.find("\n   " + c.name + "\n", at);
        ASSERT_NE(heading, std::string::npos) << c.name;
        headings.push_back(heading);
        at = heading + 1;
    }
    headings.push_back(text.find("\nEXIT STATUS\n", at));
    ASSERT_NE(headings.back(), std::string::npos);
    for (size_t i = 0; i < table.size(); ++i) {
        const cli::CommandDoc& c = table[i];
        // The page's words are wrapped, and its examples continued with a
        // backslash: compare with single spaces.
        std::string raw = text.substr(headings[i], headings[i + 1] - headings[i]);
        for (size_t cut; (cut = raw.find(" \\\n")) != std::string::npos;) raw.replace(cut, 3, " ");
        std::string section;
        for (char ch : raw)
            if (ch != ' ' && ch != '\n' && ch != '\t') section += ch;
            else if (!section.empty() && section.back() != ' ') section += ' ';
        for (const cli::OptionDoc& o : c.options) {
            EXPECT_NE(section.find(o.name), std::string::npos) << c.name << " " << o.name;
        }
        if (!c.example.empty()) {
            EXPECT_NE(section.find(c.example), std::string::npos) << c.name;
        }
    }
    for (const char* word : {"TIRVOLO_WEATHER_URL", "EXIT STATUS"}) EXPECT_NE(text.find(word), std::string::npos);
}

// Splits an example into words as a shell would ("..." keeps spaces).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// Every command shows an example, one with subcommands one of theirs, and
// every example that needs neither the network nor a file of its own runs and
// prints results.
TEST(CommandExamples, EveryCommandHasOneThatRuns) {
    // The network, a database file, standard input.
    const std::set<std::string> needOutside = {"weather", "waypoint", "navdb", "navdb build", "navdb info", "batch"};
    for (const cli::CommandDoc& c : cli::CommandTable()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.example.rfind("tirvolo-cli " + c.name + " ", 0), 0u) << c.example;
        if (needOutside.count(c.name)) continue;
        std::vector<std::string> args = Words(c.example);
        args.erase(args.begin());
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
        EXPECT_FALSE(out.str().empty());
    }
}

// ---- Completions ------------------------------------------------------------

// What bash offers for a command line whose last word is being typed: the
// script is found by bash-completion's loader, as an installed one is.
std::string BashOffers(const std::string& line) {
    std::vector<std::string> words = Words(line);
    if (!line.empty() && line.back() == ' ') words.push_back("");
    std::string array;
    for (const std::string& w : words) array += " " + Quote(w);
    const std::string script =
        "set -e; dir=$(mktemp -d); mkdir \"$dir/completions\"; cp " + Quote(kGenerated + "/bash/tirvolo-cli") +
        " \"$dir/completions/\"; export BASH_COMPLETION_USER_DIR=\"$dir\"; "
        ". /usr/share/bash-completion/bash_completion; set +e; "
        "_completion_loader tirvolo-cli; complete -p tirvolo-cli >/dev/null || exit 3; "
        "COMP_WORDS=(" + array + "); COMP_CWORD=" + std::to_string(words.size() - 1) + "; "
        "_tirvolo_cli; printf '%s\\n' \"${COMPREPLY[@]}\"; rm -r \"$dir\"";
    const ShellRun r = Shell("bash -c " + Quote(script));
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

std::string FishOffers(const std::string& line) {
    const ShellRun r = Shell("fish --no-config -c " +
                        Quote("source " + kGenerated + "/fish/tirvolo-cli.fish; complete -C " + Quote(line)));
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

struct CompletionCase {
    const char* line;
    std::vector<std::string> offered;  // each must be offered
    std::vector<std::string> notOffered;
};

const CompletionCase kCompletions[] = {
    {"tirvolo-cli atmo", {"atmosphere"}, {"speed"}},
    {"tirvolo-cli ", {"atmosphere", "density-altitude", "wind", "navdb", "calc"}, {}},
    {"tirvolo-cli speed --", {"--cas", "--fl", "--delta-isa", "--json"}, {"--altitude"}},
    {"tirvolo-cli atmosphere --altitude-unit ", {"ft", "m"}, {"--json"}},
    {"tirvolo-cli wind ", {"known", "unknown", "runway"}, {}},
    {"tirvolo-cli wind runway --", {"--runway", "--wind-speed", "--wind-dir"}, {"--tas"}},
    {"tirvolo-cli tracks --unit ", {"nm", "km", "m", "ft"}, {}},
};

bool Offers(const std::string& output, const std::string& word) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.substr(0, line.find('\t')) == word) return true;
    return false;
}

TEST(Completions, BashCompletesCommandsOptionsAndWords) {
    ASSERT_EQ(Shell("test -r /usr/share/bash-completion/bash_completion").status, 0)
        << "bash-completion is not installed (scripts/deps.sh installs it)";
    for (const CompletionCase& c : kCompletions) {
        SCOPED_TRACE(c.line);
        const std::string offered = BashOffers(c.line);
        for (const std::string& w : c.offered) EXPECT_TRUE(Offers(offered, w)) << w << " in\n" << offered;
        for (const std::string& w : c.notOffered) EXPECT_FALSE(Offers(offered, w)) << w;
    }
}

TEST(Completions, FishCompletesCommandsOptionsAndWords) {
    ASSERT_EQ(Shell("command -v fish").status, 0) << "fish is not installed (scripts/deps.sh installs it)";
    for (const CompletionCase& c : kCompletions) {
        SCOPED_TRACE(c.line);
        const std::string offered = FishOffers(c.line);
        for (const std::string& w : c.offered) EXPECT_TRUE(Offers(offered, w)) << w << " in\n" << offered;
        for (const std::string& w : c.notOffered) EXPECT_FALSE(Offers(offered, w)) << w;
    }
}

// zsh: compinit finds the function file by its #compdef line and binds it to
// the command; the function is valid zsh.
TEST(Completions, ZshLoadsTheFunction) {
    ASSERT_EQ(Shell("command -v zsh").status, 0) << "zsh is not installed (scripts/deps.sh installs it)";
    const std::string file = kGenerated + "/zsh/_tirvolo-cli";
    EXPECT_EQ(Shell("zsh -n " + Quote(file)).out, "");
    const ShellRun r = Shell("zsh -f -c " + Quote("fpath=(" + kGenerated + "/zsh $fpath); autoload -Uz compinit; "
                                             "compinit -u -D; print -r -- $_comps[tirvolo-cli]"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "_tirvolo-cli\n");
    const std::string text = ReadFile(file);
    for (const cli::CommandDoc& c : cli::CommandTable())
        if (!c.hasSubcommands) {
            EXPECT_NE(text.find("'" + c.name + "')"), std::string::npos) << c.name;
        }
}

}  // namespace
}  // namespace tirvolo
