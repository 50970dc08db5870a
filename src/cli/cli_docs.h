// The manual page's command section and the bash, zsh and fish completions of
// tirvolo-cli, generated from its command table (cli.h), so that they list
// exactly the commands and options --help does.
#pragma once

#include <string>

namespace tirvolo::cli {

// The manual page: the template with its line "@COMMANDS@" replaced by one
// subsection per command (description, options, example) in roff.
std::string ManPage(const std::string& pageTemplate);

// Completion scripts: bash (for /usr/share/bash-completion/completions),
// zsh (a #compdef function file "_tirvolo-cli") and fish.
std::string BashCompletion();
std::string ZshCompletion();
std::string FishCompletion();

}  // namespace tirvolo::cli
