#include <benchmark/benchmark.h>

#include "GameSession.hpp"
#include "RenderScenes.hpp"
#include "content/levels/LevelBackdrop.hpp"
#include "platform/render/PictureSprite.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::bench {
namespace {

void BuildEmptyScene(platform::Engine& engine) {
    engine.CreateObject("Camera").AddComponent<platform::Camera>();
}

// The first world's four background layers behind the level-like scene, each laid across the
// screen as the level draws them: as cached pictures (one texture copy a layer and frame), or
// as the same shapes drawn every frame, which the cache replaces.
void AddBackdrop(platform::Engine& engine, bool cached) {
    const char* drawings[] = {"Clouds", "FarHills", "Hills", "Meadow"};
    float heights[] = {5.0f, -1.0f, -1.8f, -2.4f};
    for (int i = 0; i < 4; ++i) {
        auto picture = content::LevelBackdrop::Drawing(drawings[i]);
        float period = content::LevelBackdrop::Period(drawings[i]);
        GameObject& layer = engine.CreateObject(drawings[i]);
        layer.transform().SetPosition({-12, heights[i], 0});
        if (cached) {
            auto& sprite = layer.AddComponent<platform::PictureSprite>(picture);
            sprite.repeatEvery = period > 0 ? period : 12.7f;
            sprite.sortingLayer = -1;  // over the scene's sky, under its hills
            sprite.sortingOrder = -9 + i;
            continue;
        }
        // Two copies side by side reach across the view, as the repeating sprite does.
        for (float copy : {0.0f, 1.0f}) {
            for (const platform::PicturePart& part : picture->parts()) {
                auto& sprite = layer.AddComponent<ShapeSprite>(part.shape, part.size, part.color);
                sprite.offset = part.offset + glm::vec2(copy * (period > 0 ? period : 12.7f), 0);
                sprite.sortingLayer = -1;  // over the scene's sky, under its hills
                sprite.sortingOrder = -9 + i;
            }
        }
    }
}

void BuildLevelWithBackdrop(platform::Engine& engine) {
    BuildLevelLikeScene(engine);
    AddBackdrop(engine, true);
}

void BuildLevelWithBackdropAsShapes(platform::Engine& engine) {
    BuildLevelLikeScene(engine);
    AddBackdrop(engine, false);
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
BENCHMARK_CAPTURE(DrawFrame, LevelLikeWithBackdrop, BuildLevelWithBackdrop, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawFrame, LevelLikeWithBackdropAsShapes, BuildLevelWithBackdropAsShapes, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawFrame, LevelLikeNoSmoothing, BuildLevelLikeScene, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kippo::bench
