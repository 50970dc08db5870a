// Spheroidal inverse and direct solutions side by side with GeographicLib on
// the same point set.
#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/geodesy.h"

namespace {

struct Sample {
    double lat1, lon1, lat2, lon2, track, dist;
};

const std::vector<Sample>& Samples() {
    static const std::vector<Sample> samples = [] {
        std::mt19937 gen(4242);
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), trk(0, 360),
            dist(1, 5400);
        const GeographicLib::Geodesic& wgs = GeographicLib::Geodesic::WGS84();
        std::vector<Sample> v;
        while (v.size() < 1024) {
            Sample s{lat(gen), lon(gen), lat(gen), lon(gen), trk(gen), dist(gen)};
            double s12;
            if (wgs.Inverse(s.lat1, s.lon1, s.lat2, s.lon2, s12) > 175) continue;
            v.push_back(s);
        }
        return v;
    }();
    return samples;
}

// Each iteration runs the whole point set; report the time of one call too.
void PerCall(benchmark::State& state, size_t calls) {
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(calls);
    state.SetItemsProcessed(static_cast<int64_t>(n));
    state.counters["per_call"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Inverse_Tirvolo(benchmark::State& state) {
    const auto& samples = Samples();
    for (auto _ : state) {
        for (const Sample& s : samples) {
            double dist, ini, fin;
            tirvolo::GetSpheroidTrackDist(s.lat1, s.lat2, s.lon1, s.lon2, dist, ini, fin);
            benchmark::DoNotOptimize(dist);
            benchmark::DoNotOptimize(ini);
            benchmark::DoNotOptimize(fin);
        }
    }
    PerCall(state, samples.size());
}
BENCHMARK(BM_Inverse_Tirvolo);

void BM_Inverse_GeographicLib(benchmark::State& state) {
    const auto& samples = Samples();
    const GeographicLib::Geodesic& wgs = GeographicLib::Geodesic::WGS84();
    for (auto _ : state) {
        for (const Sample& s : samples) {
            double s12, azi1, azi2;
            wgs.Inverse(s.lat1, s.lon1, s.lat2, s.lon2, s12, azi1, azi2);
            benchmark::DoNotOptimize(s12);
            benchmark::DoNotOptimize(azi1);
            benchmark::DoNotOptimize(azi2);
        }
    }
    PerCall(state, samples.size());
}
BENCHMARK(BM_Inverse_GeographicLib);

void BM_Direct_Tirvolo(benchmark::State& state) {
    const auto& samples = Samples();
    for (auto _ : state) {
        for (const Sample& s : samples) {
            double lat2, lon2;
            tirvolo::GetSpheroidPoint(s.lat1, s.lon1, s.track, s.dist, lat2, lon2);
            benchmark::DoNotOptimize(lat2);
            benchmark::DoNotOptimize(lon2);
        }
    }
    PerCall(state, samples.size());
}
BENCHMARK(BM_Direct_Tirvolo);

void BM_Direct_GeographicLib(benchmark::State& state) {
    const auto& samples = Samples();
    const GeographicLib::Geodesic& wgs = GeographicLib::Geodesic::WGS84();
    for (auto _ : state) {
        for (const Sample& s : samples) {
            double lat2, lon2;
            wgs.Direct(s.lat1, s.lon1, s.track, s.dist * 1852, lat2, lon2);
            benchmark::DoNotOptimize(lat2);
            benchmark::DoNotOptimize(lon2);
        }
    }
    PerCall(state, samples.size());
}
BENCHMARK(BM_Direct_GeographicLib);

}  // namespace
