// Waypoint database: loading a file of one million waypoints beside a plain
// read of the same bytes, and the identifier search on it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "navdb/navdb.h"
#include "navdb/navdb_build.h"

namespace {

constexpr int kWaypoints = 1'000'000;

std::string Ident(std::mt19937& gen) {
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<int> len(2, 5), letter(0, 25), any(0, 35);
    std::string id(1, chars[letter(gen)]);
    for (int i = 1, n = len(gen); i < n; ++i) id += chars[any(gen)];
    return id;
}

struct Fixture {
    std::string path;
    std::vector<std::string> idents;  // identifiers present in the file
    Fixture() {
        std::mt19937 gen(1907);
        std::uniform_int_distribution<int> type(0, 3), lat(-3240000, 3240000), lon(-6480000, 6480000), freq(0, 65535);
        std::vector<tirvolo::NavRecord> records;
        records.reserve(kWaypoints);
        for (int i = 0; i < kWaypoints; ++i) {
            const std::string id = Ident(gen);
            if (i % 1000 == 0) idents.push_back(id);
            records.push_back(
                tirvolo::MakeNavRecord(type(gen), id, lat(gen), lon(gen), static_cast<std::uint16_t>(freq(gen))));
        }
        const std::vector<unsigned char> image = tirvolo::BuildNavDBImage(std::move(records), 2026);
        path = (std::filesystem::temp_directory_path() / "tirvolo-bench-1m.dat").string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    ~Fixture() { std::remove(path.c_str()); }
};

const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

// The yardstick: the file's bytes into memory, nothing decoded.
void BM_PlainRead(benchmark::State& state) {
    const std::string& path = Data().path;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(bytes.data());
        if (got != bytes.size()) state.SkipWithError("short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (13 + kWaypoints) * 12);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_LoadNavDB(benchmark::State& state) {
    const std::string& path = Data().path;
    for (auto _ : state) {
        if (!tirvolo::LoadNavDBFile(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(tirvolo::NavRecords(1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (13 + kWaypoints) * 12);
    state.counters["bytes_per_waypoint"] =
        static_cast<double>(tirvolo::NavRecords.MemoryBytes()) / tirvolo::NavDBCount;
}
BENCHMARK(BM_LoadNavDB)->Unit(benchmark::kMillisecond);

// The mapped load of the command line: only the header and index are read.
void BM_MapNavDB(benchmark::State& state) {
    const std::string& path = Data().path;
    for (auto _ : state) {
        if (!tirvolo::MapNavDBFile(path)) state.SkipWithError("map failed");
        benchmark::DoNotOptimize(tirvolo::NavIndex[1]);
    }
}
BENCHMARK(BM_MapNavDB)->Unit(benchmark::kMicrosecond);

// The search the file allows (bisection: the builder marks its files sorted)
// and the scan of a file from elsewhere, on the same records.
template <tirvolo::IdentRange (*Find)(std::string_view)>
void BM_Find(benchmark::State& state) {
    if (!tirvolo::CheckNavDBFile(Data().path) || !tirvolo::LoadNavDBFile(Data().path)) {
        state.SkipWithError("load failed");
        return;
    }
    const std::vector<std::string>& idents = Data().idents;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const tirvolo::IdentRange r = Find(idents[i++ % idents.size()]);
        found += r.first != 0;
        benchmark::DoNotOptimize(r);
    }
    if (found != static_cast<std::size_t>(state.iterations())) state.SkipWithError("identifier not found");
}
BENCHMARK(BM_Find<tirvolo::FindIdent>)->Name("BM_FindIdent");
BENCHMARK(BM_Find<tirvolo::FindIdentByScan>)->Name("BM_FindIdentByScan");

}  // namespace
