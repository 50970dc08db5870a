// Magnetic variation per call for both models over a spread of points. Every
// call reloads the coefficient tables and recomputes the recursion factors, as
// the navigation windows do twice per calculation.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/angles.h"
#include "core/geomag.h"

namespace {

struct Point {
    double lat, lon, alt;
};

const std::vector<Point>& Points() {
    static const std::vector<Point> points = [] {
        std::mt19937 gen(2005);
        std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180), alt(0, 15);
        std::vector<Point> v;
        for (int i = 0; i < 1024; ++i)
            v.push_back({lat(gen) * tirvolo::DEG_TO_RAD, lon(gen) * tirvolo::DEG_TO_RAD, alt(gen)});
        return v;
    }();
    return points;
}

void BM_GetMagVar(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    // A date of the model's own, with its secular step applied.
    const tirvolo::CalendarDate date =
        model == 2 ? tirvolo::CalendarDate{2027, 6, 15} : tirvolo::CalendarDate{2007, 6, 15};
    const auto& points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i++ & 1023];
        benchmark::DoNotOptimize(tirvolo::GetMagVar(p.lat, p.lon, p.alt, date, model));
    }
    state.SetLabel(tirvolo::MagModelOf(model).Name());
}
BENCHMARK(BM_GetMagVar)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
