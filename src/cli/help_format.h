// The layout of tirvolo-cli's --help: every line fits the terminal (the
// COLUMNS variable, else the terminal's width, else 80 columns when the
// output is no terminal), option and command descriptions wrapped in a column
// of their own, and the example a command line continued with backslashes
// outside its quotes, so that it can be pasted into a shell.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace tirvolo::cli {

// The width --help wraps to: COLUMNS when it holds a number of at least 40,
// else the width of the terminal on standard output, else 80.
int HelpWidth();

// text broken at spaces into lines of at most width characters (UTF-8 code
// points); a word longer than a line stands alone.
std::vector<std::string> WrapText(const std::string& text, size_t width);

// An example command line in lines of at most width characters (UTF-8 code
// points), continued with " \\" as a shell continues a line: broken only
// between words, before an option where it can (an option stays with its
// values), never inside quotes. The first line is indented by first, the
// others by indent, or by less where a long word would not fit otherwise; a
// word longer than a line stands alone. The lines joined again, their
// backslashes and line ends taken out, give the example back.
std::vector<std::string> ExampleLines(const std::string& example, size_t width, size_t first, size_t indent);

class WrappingFormatter : public CLI::Formatter {
public:
    explicit WrappingFormatter(int width);

    std::string make_option(const CLI::Option* opt, bool is_positional) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;

private:
    // "  name   description", the description wrapped in its column.
    std::string Entry(const std::string& name, const std::string& description) const;

    size_t width_;
    size_t column_;
};

}  // namespace tirvolo::cli
