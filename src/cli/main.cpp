#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // A write past the file-size limit (ulimit -f) fails with a message
    // instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = tirvolo::RunCli(args, std::cout, std::cerr);
    // Results that never reached their reader (a full disk, a closed pipe) are a failure.
    errno = 0;
    std::cout.flush();
    if (!std::cout) {
        const int error = errno;
        std::cerr << "tirvolo-cli: cannot write the output"
                  << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
        return status != 0 ? status : 1;
    }
    return status;
}
