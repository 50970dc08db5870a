#include <benchmark/benchmark.h>

#include "core/angles.h"
#include "core/sun.h"

namespace {

void BM_GetRiseDownTime(benchmark::State& state) {
    const double zenith = state.range(0) == 0 ? tirvolo::ZENITH_SUNRISE : tirvolo::ZENITH_CIVIL;
    int i = 0;
    for (auto _ : state) {
        double morning = 0, evening = 0;
        int day = 1 + i % 28, month = 1 + (i / 28) % 12;
        double lat = (-60 + (i % 121)) * tirvolo::DEG_TO_RAD;
        double lon = (-180 + (i * 7) % 360) * tirvolo::DEG_TO_RAD;
        tirvolo::GetRiseDownTime(day, month, 2024, lat, lon, zenith, morning, evening);
        benchmark::DoNotOptimize(morning);
        benchmark::DoNotOptimize(evening);
        ++i;
    }
}
BENCHMARK(BM_GetRiseDownTime)->Arg(0)->Arg(1);

void BM_FormatHourMin(benchmark::State& state) {
    double m = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tirvolo::FormatHourMin(m));
        m += 7.3;
        if (m > 1500) m -= 1600;
    }
}
BENCHMARK(BM_FormatHourMin);

}  // namespace
