// Level maps: reading and checking a map, and loading it into the level scene (its objects,
// components and colliders made and woken, the level started). The goal is under 10 ms for a
// 300-object map; the bare JSON parse of the same text is the baseline.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "../tests/support/StandInBalls.hpp"
#include "GeneratedLevel.hpp"
#include "content/levels/LevelChecker.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Stepper.hpp"

namespace {

using nlohmann::json;
using namespace kippo::content;
using kippo::bench::GeneratedMap;

const std::string& MapText(int objects) {
    static std::map<int, std::string> texts;
    auto it = texts.find(objects);
    if (it == texts.end()) {
        it = texts.emplace(objects, GeneratedMap(objects)).first;
        // A benchmark of a map that does not load would measure the error path.
        LevelMapLoad load = LevelMapLoader::LoadText(it->second, "generated.tmj");
        if (!load.ok()) {
            std::cerr << load.errors[0].ToString() << "\n";
            std::abort();
        }
    }
    return it->second;
}

// Baseline: the JSON parse alone, which any loader pays.
void BM_JsonParseOnly(benchmark::State& state) {
    const std::string& text = MapText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_JsonParseOnly)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadLevelMap(benchmark::State& state) {
    const std::string& text = MapText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LevelMapLoader::LoadText(text, "generated.tmj"));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_LoadLevelMap)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the level scene does when the chosen level object is switched on: read and check its
// map, then build the ground, every placed object and the session, which creates the ball.
void BM_LoadLevelIntoScene(benchmark::State& state) {
    const std::string& text = MapText(static_cast<int>(state.range(0)));
    kippo::platform::Log::SetEchoToStderr(false);
    kippo::platform::Engine engine;
    kippo::testing::RegisterStandInBalls(engine);
    auto& physics = engine.Service<kippo::platform::PhysicsWorld>();
    kippo::platform::Stepper stepper(engine);
    double objects = 0, bodies = 0;
    for (auto _ : state) {
        LevelMapLoad load = LevelMapLoader::LoadText(text, "generated.tmj");
        kippo::platform::GameObject* level = nullptr;
        engine.BuildBatch([&] { level = &engine.CreateObject("Level 1"); });
        LevelContent content = LevelContentLoader::Build(engine, *load.map, *level);
        if (!content.ok()) state.SkipWithError(content.problems[0].c_str());
        state.PauseTiming();
        objects = content.objectCount;
        bodies = physics.bodyCount();
        engine.Destroy(*level);
        if (auto* ball = content.session->GetComponent<kippo::game::ZoLevel>()->currentBall.Get()) engine.Destroy(*ball);
        stepper.Frames(1);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["bodies"] = bodies;
    kippo::platform::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_LoadLevelIntoScene)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// What `kipporoll --check-levels` does: every shipped map, read from disk.
void BM_CheckShippedLevels(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LevelChecker::CheckAll(KIPPO_ASSETS_DIR));
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
