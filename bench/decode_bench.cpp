// Weather decoder: how long `tirvolo-cli decode` takes to start beside
// `tirvolo-cli --version` (the same program doing nothing), and how many
// reports per second the decoder itself handles once running.
//
// Usage: decode_bench [path/to/tirvolo-cli] [runs]
// The two commands are run in turn (decode, version, decode, ...) so that
// both see the same machine load; the medians and their ratio are printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "weather/metar.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Real reports as stations sent them: observations with trends, US, Russian
// and Australian forms, forecasts with change groups.
const char* const kReports[] = {
    "METAR KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2 SLP201 T10221144",
    "METAR YBBN 132300Z 22007KT 9999 FEW020 26/21 Q1006 FM0200 12008KT 9999 SCT030",
    "METAR EGLL 181050Z AUTO 24012KT 9999 SCT025 BKN032 09/05 Q1012 NOSIG",
    "METAR UUDD 250830Z 03004MPS 350V150 CAVOK 25/11 Q1019 R88/60D NOSIG",
    "METAR LFPG 181030Z 03005KT 350V060 0800 R27L/1100U R26R/0900N FG VV002 02/02 Q1030 BECMG 2000 BR",
    "SPECI KORD 181112Z 27018G29KT 1 1/2SM -SN BR BKN008 OVC015 M04/M06 A2978 RMK AO2 PK WND 27032/1058",
    "METAR EDDK 071350Z AUTO 25004KT 220V280 9999 3100 SHRA BKN036 BKN046 SCT///TCU 17/14 Q1013 BECMG NSW",
    "TAF LFPG 181100Z 1812/1918 03005KT CAVOK TEMPO 1814/1818 4000 BR BECMG 1900/1902 24010KT",
    "TAF KJFK 181120Z 1812/1918 31015G25KT P6SM FEW050 BKN250 FM181800 30012KT P6SM SCT060 "
    "TEMPO 1906/1910 3SM -SN BKN020",
    "TAF EGLL 181052Z 1812/1918 24012KT 9999 BKN008 PROB30 TEMPO 1814/1818 3000 RADZ BKN004 "
    "BECMG 1820/1823 27015G25KT",
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Wall time of one run of the program with its output thrown away; negative
// when it could not be run or failed.
double RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = Seconds(Clock::now() - start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

int StartUp(const std::string& cli, int runs) {
    const std::vector<std::string> decode = {cli, "decode", kReports[1]};
    const std::vector<std::string> version = {cli, "--version"};
    for (int i = 0; i < 3; ++i) {  // warm the page cache
        RunOnce(decode);
        RunOnce(version);
    }
    std::vector<double> d, v;
    for (int i = 0; i < runs; ++i) {
        const double a = RunOnce(decode), b = RunOnce(version);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "decode_bench: cannot run %s\n", cli.c_str());
            return 1;
        }
        d.push_back(a);
        v.push_back(b);
    }
    const double md = Median(d), mv = Median(v);
    std::printf("start-up, median of %d interleaved runs:\n", runs);
    std::printf("  tirvolo-cli decode REPORT  %7.2f ms\n", md * 1e3);
    std::printf("  tirvolo-cli --version      %7.2f ms\n", mv * 1e3);
    std::printf("  ratio decode / --version   %7.2f\n", md / mv);
    return 0;
}

void SteadyState() {
    const size_t n = sizeof(kReports) / sizeof(kReports[0]);
    size_t sink = 0;
    for (size_t i = 0; i < n; ++i) sink += tirvolo::weather::DecodeReport(kReports[i]).sections.size();
    std::vector<double> rates;
    for (int round = 0; round < 5; ++round) {
        size_t decoded = 0;
        const Clock::time_point start = Clock::now();
        while (Seconds(Clock::now() - start) < 0.3) {
            for (size_t i = 0; i < n; ++i) sink += tirvolo::weather::DecodeReport(kReports[i]).sections.size();
            decoded += n;
        }
        rates.push_back(decoded / Seconds(Clock::now() - start));
    }
    std::printf("steady state: %.0f reports/second (median of 5 rounds, %zu real reports)%s\n", Median(rates), n,
                sink == 0 ? " " : "");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cli = argc > 1 ? argv[1] : TIRVOLO_CLI_PATH;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 41;
    SteadyState();
    return StartUp(cli, runs);
}
