// Fuzz target: tirvolo-cli's argument handling. The input is a command line,
// its arguments separated by NUL bytes. Every line must end with status 0, 1,
// 2 or 3 (3: a refused calculation; never an exception or a crash), and text
// output never carries a control character other than tab and line feed,
// whatever the arguments hold. Lines that would touch the network or write
// files (weather, navdb build, --output, --svg) are left out; standard input
// is empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {

bool TerminalSafe(const std::string& text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\t' && c != '\n') || b == 0x7F) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // "decode" with no report reads standard input: let it find nothing.
    if (!std::freopen("/dev/null", "r", stdin)) std::abort();
    // Nothing leaves this machine even if a fetching command slips through.
    ::setenv("TIRVOLO_WEATHER_URL", "http://127.0.0.1:9", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 0) args.push_back(current);
    if (args.size() > 64) return 0;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "build" || a.rfind("--output", 0) == 0 || a.rfind("--svg", 0) == 0) return 0;
        json = json || a == "--json";
    }
    if (!args.empty() && (args[0] == "weather" || args[0] == "batch")) return 0;

    std::ostringstream out, err;
    const int status = tirvolo::RunCli(args, out, err);
    if (status < 0 || status > 3) std::abort();
    if (!TerminalSafe(err.str())) std::abort();
    if (!json && !TerminalSafe(out.str())) std::abort();
    return 0;
}
