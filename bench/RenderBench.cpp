#include <benchmark/benchmark.h>

#include "GameSession.hpp"
#include "RenderScenes.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::bench {
namespace {

void BuildEmptyScene(platform::Engine& engine) {
    engine.CreateObject("Camera").AddComponent<platform::Camera>();
}

// One frame drawn by the software renderer at 1280x720, as a headless screenshot draws it.
// "fps" is frames per second; the empty scene (clear and layout only) is the baseline.
void DrawFrame(benchmark::State& state, void (*build)(platform::Engine&), bool smoothEdges) {
    platform::Log::SetEchoToStderr(false);
    app::GameSession session;
    platform::Engine& engine = session.engine();
    engine.BuildBatch([&] { build(engine); });
    session.Frames(3);
    platform::Renderer& renderer = engine.Service<platform::Renderer>();
    renderer.antialias = smoothEdges;
    renderer.RenderOffscreen();  // fonts opened, strings rendered
    for (auto _ : state) benchmark::DoNotOptimize(renderer.RenderOffscreen());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(DrawFrame, EmptyBaseline, BuildEmptyScene, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawFrame, LevelLike, BuildLevelLikeScene, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawFrame, LevelLikeNoSmoothing, BuildLevelLikeScene, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kippo::bench
