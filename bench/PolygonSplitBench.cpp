// The cost of splitting a concave ground outline into the convex pieces the physics takes, by
// the number of its corners. A comb of teeth is the hard case: every tooth is concave, so every
// corner is considered as an ear many times over. Google Benchmark fits the growth (BigO), which
// must stay quadratic or better: a designer's very detailed hill must not stall the level's load.
//
//   build/bench/PolygonSplitBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/support/CombOutline.hpp"
#include "platform/physics/PolygonShapes.hpp"

namespace {

void SplitComb(benchmark::State& state) {
    std::vector<glm::vec2> comb = kippo::testing::CombOutline(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kippo::platform::polygon::SplitIntoConvexParts(comb));
    state.SetComplexityN(static_cast<benchmark::IterationCount>(comb.size()));
}
BENCHMARK(SplitComb)->RangeMultiplier(2)->Range(250, 4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
