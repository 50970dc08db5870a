// Writes an OurAirports-style airports.csv of the given number of rows to
// standard output: gen_ourairports ROWS [SEED]
#include <cstdio>
#include <cstdlib>

#include "ourairports_csv.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gen_ourairports ROWS [SEED]\n");
        return 2;
    }
    char* end = nullptr;
    const long rows = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || rows < 0) {
        std::fprintf(stderr, "gen_ourairports: ROWS must be a whole number of 0 or more\n");
        return 2;
    }
    const unsigned long long seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (!tirvolo::bench::WriteOurAirportsCsv(stdout, rows, seed) || std::fflush(stdout) != 0) {
        std::perror("gen_ourairports");
        return 1;
    }
    return 0;
}
