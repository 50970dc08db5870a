// Times two commands in turn, A B A B ..., each run from start to exit, and
// prints the median of each and their ratio A / B. Standard output and error
// of the runs are discarded.
//
//   paired_runs [--runs N] [--warmup N] [--input FILE] -- A... -- B...
//
// --input gives both commands that file as standard input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

double RunOnce(const std::vector<char*>& argv, const char* input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input ? input : "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "paired_runs: cannot start %s\n", argv[0]);
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "paired_runs: %s did not exit normally\n", argv[0]);
        std::exit(2);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30, warmup = 3;
    const char* input = nullptr;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--warmup") == 0 && i + 1 < argc) warmup = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--input") == 0 && i + 1 < argc) input = argv[++i];
    }
    std::vector<char*> a, b;
    std::vector<char*>* current = nullptr;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            current = current == nullptr ? &a : &b;
            continue;
        }
        if (current) current->push_back(argv[i]);
    }
    if (a.empty() || b.empty() || runs < 1) {
        std::fprintf(stderr, "usage: paired_runs [--runs N] [--warmup N] [--input FILE] -- A... -- B...\n");
        return 2;
    }
    a.push_back(nullptr);
    b.push_back(nullptr);
    for (int w = 0; w < warmup; ++w) {
        RunOnce(a, input);
        RunOnce(b, input);
    }
    std::vector<double> ta, tb;
    for (int r = 0; r < runs; ++r) {
        ta.push_back(RunOnce(a, input));
        tb.push_back(RunOnce(b, input));
    }
    const double ma = Median(ta), mb = Median(tb);
    std::printf("%-40.40s median %8.2f ms\n", a[0], ma);
    std::printf("%-40.40s median %8.2f ms\n", b[0], mb);
    std::printf("ratio %.2f  (%d runs each, in turn)\n", ma / mb, runs);
    return 0;
}
