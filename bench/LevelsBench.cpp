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
#include "GameSession.hpp"
#include "GeneratedLevel.hpp"
#include "content/levels/LevelChecker.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Log.hpp"

namespace {

using nlohmann::json;
using namespace kippo::content;
using kippo::bench::GeneratedMap;
using kippo::bench::Property;

// A map holding `each` of every mechanism, zone and revive-reset template, in groups along a
// long floor: each group's waypoint is its mover's target, its cart's end and its camera's target;
// its switches, resets and toggles name the group's own mechanisms.
std::string MechanismsMap(int each) {
    constexpr int kHeight = 20;
    json ground = json::array(), placed = json::array();
    int id = 1;
    auto object = [&](const char* type, double x, double y, double w, double h, json props) {
        json made = {{"id", id++}, {"type", type}, {"x", x * 32}, {"y", (kHeight - y - h) * 32}};
        if (w > 0) {
            made["width"] = w * 32;
            made["height"] = h * 32;
        } else {
            made["point"] = true;
        }
        if (!props.empty()) made["properties"] = std::move(props);
        placed.push_back(std::move(made));
        return id - 1;
    };
    auto ref = [](const char* name, int target) { return Property(name, "object", target); };
    int start = object("Level/StartPoint", 2, 3, 0, 0, json::array());
    constexpr double kGroup = 14;
    for (int i = 0; i < each; ++i) {
        double x = 4 + i * kGroup;
        int mark = object("Level/Waypoint", x + 10, 9, 0, 0, json::array());
        int wheel = object("Level/Rotator", x + 1, 12, 0, 0, json::array());
        int mover = object("Level/PointToPointMover", x, 5, 3, 0.5, json::array({ref("Target", mark)}));
        object("Level/RailCart", x + 4, 2, 3, 1, json::array({ref("endingPoint", mark)}));
        int ledge =
            object("Level/TweenPlatform", x + 5, 8, 2, 0.5, json::array({Property("TargetPostionY", "float", 1.5)}));
        int cloud = object("Level/Cloud", x, 17, 0, 0, json::array());
        int load = object("Level/RopeLoad", x + 8.5, 5, 1, 1, json::array());
        object("Level/Rope", x + 9, 11, 0, 0, json::array({ref("Load", load)}));
        object("Level/SelfDestroy", x + 11, 6, 2, 0.5, json::array({Property("Life", "float", 100.0)}));
        object("Level/Toggle", x + 12, 2, 1, 2, json::array({ref("Deactivate1", ledge)}));
        object("Level/SpeedUp", x, 2, 2, 1, json::array());
        object("Level/JumpUp", x + 2, 2, 1, 1, json::array());
        object("Level/Liquid", x + 3, 1.5, 1, 0.5, json::array());
        object("Level/CameraTarget", x + 13, 2, 1, 3, json::array({ref("target", mark)}));
        object("Level/Cinematic", x + 13.5, 2, 0.5, 3, json::array({ref("Target1", mark)}));
        object("Level/ObjectReSpawner", x + 6, 14, 0, 0,
               json::array({Property("ObjectToSpawn", "string", "Props/Crate")}));
        object("Level/OnReviveReseter", x, 6, 0, 0, json::array({ref("Target", mover)}));
        object("Level/PositionReseter", x + 5, 9, 0, 0, json::array({ref("Target", ledge)}));
        object("Level/RotationRester", x + 1, 13, 0, 0, json::array({ref("Target", wheel)}));
        object("Level/ScaleReseter", x, 16, 0, 0, json::array({ref("Target", cloud)}));
        object("Level/RigidBodyPause", x + 8, 7, 0, 0, json::array({ref("Target", load)}));
        object("Level/TurnOnComonent", x + 7, 2, 0.5, 2, json::array({ref("Component1", wheel)}));
        object("Level/TurnOnComponentAllBalls", x + 7.5, 2, 0.5, 2, json::array({ref("Component1", mover)}));
    }
    double width = 8 + each * kGroup;
    object("Level/Star", 3, 3, 0, 0, json::array());
    object("Level/Goal", width - 4, 2, 2, 3, json::array());
    ground.push_back({{"id", id++}, {"x", 0}, {"y", (kHeight - 2) * 32}, {"width", width * 32}, {"height", 64}});
    json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"width", static_cast<int>(width)},
                {"height", kHeight},
                {"tilewidth", 32},
                {"tileheight", 32},
                {"nextobjectid", id},
                {"properties",
                 {Property("Theme", "string", "Desert"), Property("StartingPoint", "object", start),
                  Property("TotalStarsToCollect", "int", 1)}},
                {"layers",
                 {{{"type", "objectgroup"}, {"name", "Ground"}, {"objects", ground}},
                  {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", placed}}}}};
    return map.dump(1);
}

// Negative counts ask for the mechanisms' map with that many of each template.
const std::string& MapText(int objects) {
    static std::map<int, std::string> texts;
    auto it = texts.find(objects);
    if (it == texts.end()) {
        it = texts.emplace(objects, objects < 0 ? MechanismsMap(-objects) : GeneratedMap(objects)).first;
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
BENCHMARK(BM_JsonParseOnly)->Arg(100)->Arg(300)->Arg(1000)->Arg(-50)->Unit(benchmark::kMillisecond);

void BM_LoadLevelMap(benchmark::State& state) {
    const std::string& text = MapText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LevelMapLoader::LoadText(text, "generated.tmj"));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_LoadLevelMap)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
// -50: fifty of each mechanism, zone and revive-reset template (23 templates, 1,150 objects).
BENCHMARK(BM_LoadLevelMap)->Arg(-50)->Unit(benchmark::kMillisecond);

// What the level scene does when the chosen level object is switched on: read and check its
// map, then build the ground, every placed object and the session, which creates the ball.
void BM_LoadLevelIntoScene(benchmark::State& state) {
    const std::string& text = MapText(static_cast<int>(state.range(0)));
    kippo::platform::Log::SetEchoToStderr(false);
    kippo::app::GameSession session;
    kippo::platform::Engine& engine = session.engine();
    kippo::testing::RegisterStandInBalls(engine);
    auto& physics = engine.Service<kippo::platform::PhysicsWorld>();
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
        session.Frames(1);
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["bodies"] = bodies;
    kippo::platform::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_LoadLevelIntoScene)->Arg(100)->Arg(300)->Arg(1000)->Arg(-50)->Unit(benchmark::kMillisecond);

// What `kipporoll --check-levels` does: every shipped map, read from disk.
void BM_CheckShippedLevels(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LevelChecker::CheckAll(KIPPO_ASSETS_DIR));
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
