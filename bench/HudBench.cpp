#include <benchmark/benchmark.h>

#include "GameSession.hpp"
#include "RenderScenes.hpp"
#include "content/BallLook.hpp"
#include "content/MenuStack.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/LevelCompleteMenu.hpp"
#include "game/menus/LevelFailMenuController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::bench {
namespace {

enum class Overlay { None, Hud, LevelComplete, LevelFailed };

// A stretch of level (its stand-in HUD switched off) under the game's own level screens.
void BuildLevel(platform::Engine& engine, Overlay overlay) {
    BuildLevelLikeScene(engine);
    engine.Find("Hud")->SetActive(false);
    if (overlay == Overlay::None) return;
    content::BuildMenuStack(engine);
    content::DrawPowerUpMenu(
        engine.CreateObject("PowerUpMenu", engine.Find("Ball")), [] {}, 1);
    game::IMenuController* shown = nullptr;
    switch (overlay) {
        case Overlay::Hud:
            shown = engine.FindObjectOfType<game::HudController>(true);
            break;
        case Overlay::LevelComplete:
            shown = engine.FindObjectOfType<game::LevelCompleteMenu>(true);
            break;
        case Overlay::LevelFailed:
            shown = engine.FindObjectOfType<game::LevelFailMenuController>(true);
            break;
        case Overlay::None:
            break;
    }
    shown->gameObject().SetActive(true);
}

// One frame drawn by the software renderer at 1280x720, as a headless screenshot draws it; "fps"
// is frames per second. The level without any screen on it is the baseline.
void DrawLevelFrame(benchmark::State& state, Overlay overlay) {
    platform::Log::SetEchoToStderr(false);
    game::DataCentre::ResetToInitialValues();
    game::DataCentre::clearLevelStarEarned = 3;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    engine.BuildBatch([&] { BuildLevel(engine, overlay); });
    // Long enough for the stars to be out and the revive ring part-way round.
    session.Step(2.5);
    platform::Renderer& renderer = engine.Service<platform::Renderer>();
    renderer.RenderOffscreen();  // fonts opened, strings rendered
    for (auto _ : state) benchmark::DoNotOptimize(renderer.RenderOffscreen());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(DrawLevelFrame, LevelBaseline, Overlay::None)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawLevelFrame, LevelWithHud, Overlay::Hud)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawLevelFrame, LevelComplete, Overlay::LevelComplete)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(DrawLevelFrame, LevelFailedRevive, Overlay::LevelFailed)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kippo::bench
