#include "cli/help_format.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace tirvolo::cli {

namespace {

constexpr int kDefaultWidth = 80;
constexpr int kNarrowest = 40;

size_t Width(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int HelpWidth() {
    if (const char* columns = std::getenv("COLUMNS")) {
        char* end = nullptr;
        const long n = std::strtol(columns, &end, 10);
        if (end != columns && *end == '\0' && n >= kNarrowest && n <= 1000) return static_cast<int>(n);
    }
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= kNarrowest)
        return size.ws_col;
    return kDefaultWidth;
}

std::vector<std::string> WrapText(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line, word;
    std::istringstream in(text);
    while (in >> word) {
        if (!line.empty() && Width(line) + 1 + Width(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> ExampleLines(const std::string& example, size_t width, size_t first, size_t indent) {
    // The words as a shell splits them: a quoted text with its quotes is part
    // of its word.
    std::vector<std::string> words;
    std::string word;
    char quote = 0;
    for (char c : example) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.empty()) words.push_back(word);
    // Pieces: the program and command with their arguments, then each option
    // with the words after it.
    std::vector<std::vector<std::string>> pieces;
    const auto option = [](const std::string& w) {
        return w.size() > 1 && w[0] == '-' &&
               (std::isalpha(static_cast<unsigned char>(w[1])) || (w[1] == '-' && w.size() > 2));
    };
    for (const std::string& w : words)
        if (pieces.empty() || option(w)) pieces.push_back({w});
        else pieces.back().push_back(w);

    std::vector<std::string> lines;
    std::string line = std::string(first, ' ');
    bool lineEmpty = true;
    const auto room = [&](const std::string& text, bool last) { return Width(text) + (last ? 0 : 2) <= width; };
    const auto startLine = [&](const std::string& text, bool last) {
        lines.push_back(line + " \\");
        const size_t need = Width(text) + (last ? 0 : 2);
        const size_t pad = need + indent <= width ? indent : need < width ? width - need : 0;
        line = std::string(pad, ' ') + text;
    };
    const auto place = [&](const std::string& text, bool last) {
        if (lineEmpty) line += text;
        else if (room(line + " " + text, last)) line += " " + text;
        else startLine(text, last);
        lineEmpty = false;
    };
    for (size_t p = 0; p < pieces.size(); ++p) {
        std::string joined;
        for (const std::string& w : pieces[p]) joined += (joined.empty() ? "" : " ") + w;
        const bool last = p + 1 == pieces.size();
        if (room(line + (lineEmpty ? "" : " ") + joined, last)) {
            place(joined, last);  // whole on this line
        } else if (!lineEmpty && room(std::string(indent, ' ') + joined, last)) {
            startLine(joined, last);  // whole on the next
        } else {
            for (size_t i = 0; i < pieces[p].size(); ++i) place(pieces[p][i], last && i + 1 == pieces[p].size());
        }
    }
    lines.push_back(line);
    return lines;
}

WrappingFormatter::WrappingFormatter(int width)
    : width_(static_cast<size_t>(width)), column_(width >= 70 ? 26 : 16) {
    column_width(column_);
    // The words of the command line: commands, not subcommands.
    label("Subcommands", "Commands");
    label("SUBCOMMAND", "COMMAND");
    label("SUBCOMMANDS", "COMMANDS");
}

std::string WrappingFormatter::Entry(const std::string& name, const std::string& description) const {
    std::string out = "  " + name;
    const size_t textWidth = width_ > column_ + 10 ? width_ - column_ : 10;
    std::vector<std::string> lines;
    for (const std::string& paragraph : Lines(description))
        for (const std::string& line : WrapText(paragraph, textWidth)) lines.push_back(line);
    if (lines.empty()) return out + "\n";
    if (Width(out) + 1 > column_) out += "\n" + std::string(column_, ' ');
    else out += std::string(column_ - Width(out), ' ');
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? std::string(column_, ' ') : "") + lines[i] + "\n";
    return out;
}

std::string WrappingFormatter::make_option(const CLI::Option* opt, bool is_positional) const {
    return Entry(make_option_name(opt, is_positional) + make_option_opts(opt), make_option_desc(opt));
}

std::string WrappingFormatter::make_subcommand(const CLI::App* sub) const {
    return Entry(sub->get_display_name(true), sub->get_description());
}

std::string WrappingFormatter::make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const {
    std::string out = CLI::Formatter::make_subcommands(app, mode);
    const std::string heading = "Subcommands:";
    for (size_t at; (at = out.find(heading)) != std::string::npos;) out.replace(at, heading.size(), "Commands:");
    return out;
}

std::string WrappingFormatter::make_description(const CLI::App* app) const {
    std::string out;
    for (const std::string& paragraph : Lines(CLI::Formatter::make_description(app)))
        for (const std::string& line : WrapText(paragraph, width_)) out += line + "\n";
    return out;
}

std::string WrappingFormatter::make_footer(const CLI::App* app) const {
    std::string out;
    for (const std::string& line : Lines(app->get_footer())) {
        if (line.rfind("  ", 0) == 0) {
            // An example: continued with a backslash where it does not fit,
            // the continuation lines indented by six.
            for (const std::string& part : ExampleLines(line.substr(2), width_, 2, 6)) out += part + "\n";
        } else {
            for (const std::string& wrapped : WrapText(line, width_)) out += wrapped + "\n";
        }
    }
    return out;
}

}  // namespace tirvolo::cli
