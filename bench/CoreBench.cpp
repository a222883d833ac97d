// The event bus and the frame loop: what every component pays for talking and for existing.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "content/EventCatalogue.hpp"
#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace {

using namespace kippo;

// The plain calls and the bus both end in this same Hear, so the difference between them is the
// cost of delivery; DoNotOptimize keeps the increment from being dropped.
struct Counter {
    long hits = 0;
    void Hear() { benchmark::DoNotOptimize(++hits); }
};

// A live engine with a GameManager whose bus knows the whole catalogue.
struct BusStage {
    platform::Engine engine;
    BusStage() {
        engine.BuildBatch([this] {
            auto& manager = engine.CreateObject("GameManager").AddComponent<game::GameManager>();
            manager.InputEvents = content::EventCatalogue::InputEvents();
            manager.LevelEvents = content::EventCatalogue::LevelEvents();
        });
    }
    // Reaches the bus through the static Instance, not through `engine`, so it relies on the
    // manager the constructor built and on one stage being alive at a time.
    game::EventManager& bus() { return *game::GameManager::Instance()->EventsController; }
};

// Baseline: the same number of calls through plain std::function objects.
void BM_PlainFunctionCalls(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void()>> calls;
    // Each call keeps a reference into `counters`, which is therefore sized in full beforehand;
    // growing it later could leave the references dangling.
    for (Counter& c : counters) calls.emplace_back([&c] { c.Hear(); });
    for (auto _ : state) {
        for (const auto& call : calls) call();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainFunctionCalls)->Arg(1)->Arg(10)->Arg(100);

void BM_Trigger(benchmark::State& state) {
    BusStage stage;
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (Counter& c : counters)
        stage.bus().Subscribe(game::EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", game::VoidEvents(&c, &Counter::Hear));
    // Subscribing is done by now, so only delivery is timed. Items count listeners, not events:
    // with Arg(100) one Trigger is 100 items.
    for (auto _ : state) stage.bus().Trigger(game::EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Trigger)->Arg(1)->Arg(10)->Arg(100);

// Overrides no step at all, so the frame is charged for the components' mere presence.
class Idle : public platform::Component {};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    platform::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.CreateObject("Idle").AddComponent<Idle>();
    for (auto _ : state) engine.StepFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000);

}  // namespace
