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
#include "content/levels/LevelChecker.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Log.hpp"

namespace {

using nlohmann::json;
using namespace kippo::content;

json Property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A long level of `objects` objects, built like the shipped ones: a third of them ground
// (boxes and slopes), the rest stars, checkpoints with respawn points and flags, pits,
// falling blocks with their triggers and decorations, plus a start and a goal.
std::string GeneratedMap(int objects) {
    constexpr int kHeight = 30;
    json ground = json::array(), placed = json::array();
    int id = 1;
    auto box = [&](json& layer, const char* type, double x, double y, double w, double h, json props) {
        json object = {{"id", id++},      {"type", type},     {"x", x * 32},   {"y", (kHeight - y - h) * 32},
                       {"width", w * 32}, {"height", h * 32}, {"rotation", 0}, {"visible", true}};
        if (!props.empty()) object["properties"] = std::move(props);
        layer.push_back(std::move(object));
        return id - 1;
    };
    auto point = [&](const char* type, double x, double y, json props) {
        json object = {{"id", id++}, {"type", type}, {"point", true}, {"x", x * 32}, {"y", (kHeight - y) * 32}};
        if (!props.empty()) object["properties"] = std::move(props);
        placed.push_back(std::move(object));
        return id - 1;
    };
    int start = point("Level/StartPoint", 2, 5, json::array());
    int stars = 0, checkpoint = 0;
    double x = 0;
    while (id < objects - 1) {
        if (id % 3 == 0) {
            ground.push_back({{"id", id++},
                              {"x", x * 32},
                              {"y", kHeight * 32},
                              {"polygon", json::array({{{"x", 0}, {"y", 0}},
                                                       {{"x", 320}, {"y", 0}},
                                                       {{"x", 320}, {"y", -160}},
                                                       {{"x", 0}, {"y", -128}}})}});
            x += 10;
            continue;
        }
        switch (id % 7) {
            case 0: {
                int respawn = point("Level/RespawnPoint", x + 1, 5.5, json::array());
                ++checkpoint;
                box(placed, "Level/CheckPoint", x, 5, 1, 4,
                    json::array(
                        {Property("checkPointID", "int", checkpoint), Property("RespawnPoint", "object", respawn)}));
                point("Level/CheckPointFlag", x + 1.5, 6, json::array({Property("checkPointID", "int", checkpoint)}));
                break;
            }
            case 1: {
                int trigger = box(placed, "Level/FallTrigger", x, 5, 2, 4, json::array());
                box(placed, "Level/FallingBlock", x + 3, 10, 2, 1,
                    json::array({Property("Trigger", "object", trigger), Property("AfterTime", "float", 0.5)}));
                break;
            }
            case 2:
                box(placed, "Level/Pit", x, 0, 3, 1, json::array());
                break;
            case 3:
                point("Level/Decoration", x, 6,
                      json::array({Property("Drawing", "string", "Tree"), Property("Tint", "color", "#ff80c040")}));
                break;
            default:
                point("Level/Star", x, 6.5, json::array());
                ++stars;
                break;
        }
        box(ground, "", x, 0, 6, 5, json::array());
        x += 6;
    }
    box(placed, "Level/Goal", x - 3, 5, 2, 3, json::array());
    json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"width", static_cast<int>(x) + 1},
                {"height", kHeight},
                {"tilewidth", 32},
                {"tileheight", 32},
                {"nextobjectid", id},
                {"properties",
                 {Property("LevelKind", "string", "Normal"), Property("Theme", "string", "Forest"),
                  Property("StartingPoint", "object", start), Property("TotalStarsToCollect", "int", stars)}},
                {"layers",
                 {{{"type", "objectgroup"}, {"name", "Ground"}, {"objects", ground}},
                  {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", placed}}}}};
    return map.dump(1);
}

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
