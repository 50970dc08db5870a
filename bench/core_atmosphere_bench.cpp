// Atmosphere and airspeed routines: the per-call cost of what every
// atmosphere, speed, descent and stall calculation calls repeatedly.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/airspeed.h"
#include "core/atmosphere.h"

namespace {

using namespace tirvolo;

// Altitudes spread over every layer, so the layer search and both pressure
// formulas (with and without lapse) are exercised.
constexpr double kAltitudes[] = {-500, 3000, 11000, 15500, 25000, 40000, 49000, 60000, 80000};
constexpr int kAltitudeCount = sizeof kAltitudes / sizeof kAltitudes[0];

void BM_PressureRatioAndTemperature(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const double h = kAltitudes[i];
        std::int16_t layer = -1;
        double t = IsaTemperature(h, layer);
        double d = PressureRatio(h, layer);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(d);
        if (++i == kAltitudeCount) i = 0;
    }
}
BENCHMARK(BM_PressureRatioAndTemperature);

void BM_TasFromCas(benchmark::State& state) {
    double cas = 250, alt = 35000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cas);
        benchmark::DoNotOptimize(alt);
        double tas = TasFromCas(cas, alt, 0);
        benchmark::DoNotOptimize(tas);
    }
}
BENCHMARK(BM_TasFromCas);

// Supersonic: the fixed-point iteration runs (11 steps for 800 kt at sea-level
// pressure, 5 for 1500 kt at 20000 m, where it converges faster).
void BM_MachFromCasSupersonic(benchmark::State& state) {
    double cas = static_cast<double>(state.range(0));
    double delta = state.range(1) / 1e6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cas);
        benchmark::DoNotOptimize(delta);
        double m = MachFromCas(cas, delta);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_MachFromCasSupersonic)->Args({800, 1000000})->Args({1500, 54033});

}  // namespace
