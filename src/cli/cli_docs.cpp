#include "cli/cli_docs.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "cli/cli.h"
#include "cli/help_format.h"

namespace tirvolo::cli {

namespace {

constexpr const char* kProgram = "tirvolo-cli";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == separator) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The accepted words of an option whose value is one of a few ("ft|m").
std::vector<std::string> Choices(const OptionDoc& o) {
    if (o.value.find('|') == std::string::npos) return {};
    return Words(o.value, '|');
}

bool TakesFile(const OptionDoc& o) { return o.value == "FILE" || (o.positional && o.name == "FILE"); }

// The first-level commands, and the words under a command with subcommands.
std::vector<const CommandDoc*> Children(const std::vector<CommandDoc>& table, const std::string& parent) {
    std::vector<const CommandDoc*> children;
    const size_t depth = parent.empty() ? 0 : Words(parent, ' ').size();
    for (const CommandDoc& c : table) {
        const std::vector<std::string> words = Words(c.name, ' ');
        if (words.size() != depth + 1) continue;
        if (!parent.empty() && c.name.rfind(parent + " ", 0) != 0) continue;
        children.push_back(&c);
    }
    return children;
}

std::string LastWord(const std::string& name) { return Words(name, ' ').back(); }

// ---- roff ---------------------------------------------------------------------

// Text for a roff line: backslashes and hyphens escaped, characters beyond
// ASCII as groff's Unicode escapes, and a leading "." or "'" made harmless.
std::string Roff(const std::string& text, bool hyphensAsMinus = false) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && hyphensAsMinus) {
            out += "\\-";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // One UTF-8 sequence.
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            unsigned code = c & (0x3F >> extra);
            for (; extra > 0 && i + 1 < text.size(); --extra)
                code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\[u%04X]", code);
            out += buffer;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// An example on an 80-column page under the example's indentation: the
// same lines as --help breaks it into, continued with a backslash.
std::vector<std::string> PageExampleLines(const std::string& example) { return ExampleLines(example, 60, 0, 4); }

std::string OptionSynopsis(const OptionDoc& o) {
    std::string s = o.positional ? "\\fI" + Roff(o.name) + "\\fR"
                                 : "\\fB" + Roff(o.name, true) + "\\fR" +
                                       (o.value.empty() ? "" : " \\fI" + Roff(o.value, true) + "\\fR");
    if (o.positional && !o.required) return "[" + s + " ...]";
    return o.required ? s : "[" + s + "]";
}

void ManCommand(std::ostringstream& out, const std::vector<CommandDoc>& table, const CommandDoc& c) {
    out << ".SS \"" << Roff(c.name, true) << "\"\n";
    out << ".B " << kProgram << " " << Roff(c.name, true);
    if (c.hasSubcommands) {
        out << "\n.I COMMAND\n";
    } else {
        std::string line;
        for (const OptionDoc& o : c.options) line += " " + OptionSynopsis(o);
        out << "\n" << (line.empty() ? std::string() : line.substr(1) + "\n");
    }
    out << ".PP\n" << Roff(c.description) << ".\n";
    if (c.hasSubcommands) {
        std::string names;
        for (const CommandDoc* sub : Children(table, c.name))
            names += std::string(names.empty() ? "" : ", ") + "\\fB" + Roff(LastWord(sub->name), true) + "\\fR";
        out << "The commands: " << names << ".\n";
    }
    for (const OptionDoc& o : c.options) {
        out << ".TP\n";
        if (o.positional) {
            out << ".I " << Roff(o.name) << "\n";
        } else if (o.value.empty()) {
            out << ".B " << Roff(o.name, true) << "\n";
        } else {
            out << ".BI \"" << Roff(o.name, true) << " \" \"" << Roff(o.value, true) << "\"\n";
        }
        bool first = true;
        for (const std::string& line : Lines(o.description)) {
            if (!first) out << ".br\n";
            out << Roff(line) << "\n";
            first = false;
        }
    }
    if (!c.example.empty()) {
        out << ".PP\nExample:\n.RS\n.nf\n";
        for (const std::string& line : PageExampleLines(c.example)) out << Roff(line, true) << "\n";
        out << ".fi\n.RE\n";
    }
}

// ---- shells -------------------------------------------------------------------

// A text in single quotes for bash, zsh and fish.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The first line of a description, shortened for a completion menu.
std::string Short(const std::string& text) {
    std::string line = Lines(text).empty() ? std::string() : Lines(text).front();
    if (line.size() > 70) {
        size_t cut = line.rfind(' ', 67);
        if (cut == std::string::npos || cut < 20) cut = 67;
        line = line.substr(0, cut) + "...";
    }
    return line;
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

std::vector<std::string> OptionNames(const CommandDoc& c) {
    std::vector<std::string> names;
    for (const OptionDoc& o : c.options)
        if (!o.positional) names.push_back(o.name);
    names.push_back("--help");
    return names;
}

bool HasPositionalFile(const CommandDoc& c) {
    for (const OptionDoc& o : c.options)
        if (o.positional && TakesFile(o)) return true;
    return false;
}

// zsh's _arguments text: no brackets, colons or backslashes in a description.
std::string ZshText(const std::string& text) {
    std::string out;
    for (char c : Short(text)) {
        if (c == '[' || c == ']') out += c == '[' ? '(' : ')';
        else if (c == ':') out += " -";
        else if (c != '\\') out += c;
    }
    return out;
}

}  // namespace

std::string ManPage(const std::string& pageTemplate) {
    const std::vector<CommandDoc> table = CommandTable();
    std::ostringstream commands;
    for (const CommandDoc& c : table) ManCommand(commands, table, c);
    std::ostringstream out;
    for (const std::string& line : Lines(pageTemplate)) {
        if (line == "@COMMANDS@") out << commands.str();
        else out << line << '\n';
    }
    return out.str();
}

std::string BashCompletion() {
    const std::vector<CommandDoc> table = CommandTable();
    std::ostringstream out;
    out << "# bash completion for tirvolo-cli, generated from its command table.\n"
        << "_tirvolo_cli() {\n"
        << "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        << "    local cmd=\"${COMP_WORDS[1]}\" first=2\n"
        << "    COMPREPLY=()\n"
        << "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n";
    std::vector<std::string> top;
    for (const CommandDoc* c : Children(table, "")) top.push_back(c->name);
    top.push_back("--help");
    top.push_back("--version");
    out << "        COMPREPLY=($(compgen -W " << Quoted(Join(top)) << " -- \"$cur\"))\n"
        << "        return 0\n"
        << "    fi\n"
        << "    case \"$cmd\" in\n";
    for (const CommandDoc& c : table) {
        if (!c.hasSubcommands) continue;
        std::vector<std::string> subs;
        for (const CommandDoc* sub : Children(table, c.name)) subs.push_back(LastWord(sub->name));
        out << "    " << Quoted(c.name) << ")\n"
            << "        if [ \"$COMP_CWORD\" -eq 2 ]; then\n"
            << "            COMPREPLY=($(compgen -W " << Quoted(Join(subs) + " --help") << " -- \"$cur\"))\n"
            << "            return 0\n"
            << "        fi\n"
            << "        cmd=\"$cmd ${COMP_WORDS[2]}\" first=3 ;;\n";
    }
    out << "    esac\n"
        << "    case \"$cmd $prev\" in\n";
    for (const CommandDoc& c : table) {
        for (const OptionDoc& o : c.options) {
            if (o.positional || o.value.empty()) continue;
            out << "    " << Quoted(c.name + " " + o.name) << ")\n";
            if (!Choices(o).empty())
                out << "        COMPREPLY=($(compgen -W " << Quoted(Join(Choices(o))) << " -- \"$cur\"))\n";
            else if (TakesFile(o))
                out << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n";
            out << "        return 0 ;;\n";
        }
    }
    out << "    esac\n"
        << "    case \"$cmd\" in\n";
    for (const CommandDoc& c : table) {
        if (c.hasSubcommands) continue;
        out << "    " << Quoted(c.name) << ")\n"
            << "        COMPREPLY=($(compgen -W " << Quoted(Join(OptionNames(c))) << " -- \"$cur\"))\n";
        if (HasPositionalFile(c))
            out << "        [[ \"$cur\" == -* ]] || COMPREPLY+=($(compgen -f -- \"$cur\"))\n";
        out << "        ;;\n";
    }
    out << "    esac\n"
        << "    return 0\n"
        << "}\n"
        << "complete -F _tirvolo_cli tirvolo-cli\n";
    return out.str();
}

std::string ZshCompletion() {
    const std::vector<CommandDoc> table = CommandTable();
    std::ostringstream out;
    out << "#compdef tirvolo-cli\n"
        << "# zsh completion for tirvolo-cli, generated from its command table.\n"
        << "_tirvolo_cli() {\n"
        << "    local -a commands\n"
        << "    if (( CURRENT == 2 )); then\n"
        << "        commands=(\n";
    for (const CommandDoc* c : Children(table, ""))
        out << "            " << Quoted(c->name + ":" + ZshText(c->description)) << "\n";
    out << "        )\n"
        << "        _describe -t commands 'tirvolo-cli command' commands\n"
        << "        _arguments '--help[print the commands]' '--version[print the version]'\n"
        << "        return\n"
        << "    fi\n"
        << "    local cmd=\"${words[2]}\" skip=1\n"
        << "    case \"$cmd\" in\n";
    for (const CommandDoc& c : table) {
        if (!c.hasSubcommands) continue;
        out << "    " << Quoted(c.name) << ")\n"
            << "        if (( CURRENT == 3 )); then\n"
            << "            commands=(\n";
        for (const CommandDoc* sub : Children(table, c.name))
            out << "                " << Quoted(LastWord(sub->name) + ":" + ZshText(sub->description)) << "\n";
        out << "            )\n"
            << "            _describe -t commands 'tirvolo-cli " << c.name << " command' commands\n"
            << "            return\n"
            << "        fi\n"
            << "        cmd=\"$cmd ${words[3]}\" skip=2 ;;\n";
    }
    out << "    esac\n"
        << "    shift $skip words\n"
        << "    (( CURRENT -= skip ))\n"
        << "    case \"$cmd\" in\n";
    for (const CommandDoc& c : table) {
        if (c.hasSubcommands) continue;
        out << "    " << Quoted(c.name) << ")\n"
            << "        _arguments -s \\\n";
        for (const OptionDoc& o : c.options) {
            std::string spec;
            if (o.positional) {
                spec = std::string("*:") + o.name + ":" + (TakesFile(o) ? "_files" : " ");
            } else {
                spec = o.name + "[" + ZshText(o.description) + "]";
                if (!o.value.empty()) {
                    const std::vector<std::string> choices = Choices(o);
                    spec += ":" + (choices.empty() ? o.value : std::string("value")) + ":";
                    spec += !choices.empty() ? "(" + Join(choices) + ")" : TakesFile(o) ? "_files" : " ";
                }
            }
            out << "            " << Quoted(spec) << " \\\n";
        }
        out << "            '--help[print the options of the command]' ;;\n";
    }
    out << "    esac\n"
        << "}\n"
        << "_tirvolo_cli \"$@\"\n";
    return out.str();
}

std::string FishCompletion() {
    const std::vector<CommandDoc> table = CommandTable();
    std::ostringstream out;
    out << "# fish completion for tirvolo-cli, generated from its command table.\n"
        << "complete -c tirvolo-cli -f\n";
    std::vector<std::string> top;
    for (const CommandDoc* c : Children(table, "")) top.push_back(c->name);
    out << "complete -c tirvolo-cli -n '__fish_use_subcommand' -l help -d 'print the commands'\n"
        << "complete -c tirvolo-cli -n '__fish_use_subcommand' -l version -d 'print the version'\n";
    for (const CommandDoc* c : Children(table, ""))
        out << "complete -c tirvolo-cli -n '__fish_use_subcommand' -a " << Quoted(c->name) << " -d "
            << Quoted(Short(c->description)) << "\n";
    for (const CommandDoc& c : table) {
        const std::vector<std::string> words = Words(c.name, ' ');
        std::string condition = "__fish_seen_subcommand_from " + words[0];
        if (words.size() > 1) condition += "; and __fish_seen_subcommand_from " + words[1];
        if (c.hasSubcommands) {
            std::vector<std::string> subs;
            for (const CommandDoc* sub : Children(table, c.name)) subs.push_back(LastWord(sub->name));
            const std::string none = condition + "; and not __fish_seen_subcommand_from " + Join(subs);
            for (const CommandDoc* sub : Children(table, c.name))
                out << "complete -c tirvolo-cli -n " << Quoted(none) << " -a " << Quoted(LastWord(sub->name))
                    << " -d " << Quoted(Short(sub->description)) << "\n";
            continue;
        }
        for (const OptionDoc& o : c.options) {
            if (o.positional) {
                if (TakesFile(o)) out << "complete -c tirvolo-cli -n " << Quoted(condition) << " -F\n";
                continue;
            }
            out << "complete -c tirvolo-cli -n " << Quoted(condition) << " -l " << o.name.substr(2);
            const std::vector<std::string> choices = Choices(o);
            if (!choices.empty()) out << " -x -a " << Quoted(Join(choices));
            else if (TakesFile(o)) out << " -r -F";
            else if (!o.value.empty()) out << " -x";
            out << " -d " << Quoted(Short(o.description)) << "\n";
        }
        out << "complete -c tirvolo-cli -n " << Quoted(condition) << " -l help -d 'print the options of the command'\n";
    }
    return out.str();
}

}  // namespace tirvolo::cli
