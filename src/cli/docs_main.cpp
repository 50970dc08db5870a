// tirvolo-cli-docs, run by the build: writes the manual page of tirvolo-cli
// and its shell completions from the command table.
//
//   tirvolo-cli-docs man TEMPLATE OUTPUT
//   tirvolo-cli-docs bash|zsh|fish OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/cli_docs.h"

namespace {

int Usage() {
    std::cerr << "usage: tirvolo-cli-docs man TEMPLATE OUTPUT | tirvolo-cli-docs bash|zsh|fish OUTPUT\n";
    return 2;
}

// The output is written to OUTPUT.tmp and renamed, so it is whole or absent.
int Write(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "tirvolo-cli-docs: cannot write " << temporary << '\n';
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::cerr << "tirvolo-cli-docs: cannot write " << path << '\n';
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string kind = argv[1];
    if (kind == "man") {
        if (argc != 4) return Usage();
        std::ifstream in(argv[2], std::ios::binary);
        std::ostringstream page;
        page << in.rdbuf();
        if (!in) {
            std::cerr << "tirvolo-cli-docs: cannot read " << argv[2] << '\n';
            return 1;
        }
        return Write(argv[3], tirvolo::cli::ManPage(page.str()));
    }
    if (argc != 3) return Usage();
    if (kind == "bash") return Write(argv[2], tirvolo::cli::BashCompletion());
    if (kind == "zsh") return Write(argv[2], tirvolo::cli::ZshCompletion());
    if (kind == "fish") return Write(argv[2], tirvolo::cli::FishCompletion());
    return Usage();
}
