// The cost of enemies in play: one frame of level 1-1 with 30 patrolling donuts (fifteen plain,
// fifteen helmeted, each with its body, spinning picture, hurt and range zones) against the same
// level without them, in the same run. Goal: the frame with the donuts costs at most 1.3 times
// the frame without. Each benchmark interleaves the two levels frame by frame, so both see the
// same machine load, and reports with_us, without_us and their ratio; run with
// --benchmark_repetitions=5 and read the medians.
//
//   LevelFrame:      the frame's fixed steps, physics and component steps, headless.
//   DrawnLevelFrame: the same, drawn offscreen at 1280x720 with the camera on the donuts.
//   GameLevelFrame:  the level as the game plays it (its scene with the HUD, the camera rig
//                    following the ball, the sky), drawn; the two levels are played one after
//                    the other in the same run, as the game's singletons allow one at a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../tests/support/StandInBalls.hpp"
#include "content/GameContent.hpp"
#include "content/levels/EnemyBuilders.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Stepper.hpp"

namespace {

using nlohmann::json;
using namespace kippo;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDonuts = 30;

json Property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Level 1-1 as shipped, with `donuts` donuts spread along it, 3.4 m apart, each
// patrolling a metre and a half each way.
std::string LevelWithDonuts(int donuts) {
    std::ifstream in(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.tmj");
    json map = json::parse(in);
    int next = map["nextobjectid"];
    for (json& layer : map["layers"]) {
        if (layer["name"] != "Objects") continue;
        for (int i = 0; i < donuts; ++i) {
            double x = (4.0 + 3.4 * i) * 32, y = 480;
            int left = next++, right = next++, donut = next++;
            for (auto [id, at] : {std::pair{left, x - 48}, std::pair{right, x + 48}})
                layer["objects"].push_back(
                    {{"id", id}, {"type", "Level/Waypoint"}, {"point", true}, {"x", at}, {"y", y}});
            layer["objects"].push_back({{"id", donut},
                                        {"type", i % 2 ? "Enemy/DonutHalmet" : "Enemy/DonutSimple"},
                                        {"point", true},
                                        {"x", x},
                                        {"y", y},
                                        {"properties",
                                         {Property("Point_left", "object", left),
                                          Property("Point_right", "object", right), Property("speed", "float", 30.0),
                                          Property("Rotationspeed", "float", 300.0), Property("Lives", "int", 2)}}});
        }
    }
    map["nextobjectid"] = next;
    return map.dump();
}

// One level in a headless engine of its own, its camera on the donuts' stretch.
struct Level {
    explicit Level(int donuts) : stepper(engine) {
        testing::RegisterStandInBalls(engine);
        content::RegisterEnemyTemplates(engine);
        content::LevelMapLoad load = content::LevelMapLoader::LoadText(LevelWithDonuts(donuts), "l01.tmj");
        if (!load.ok()) throw std::runtime_error(load.errors[0].ToString());
        map = std::move(*load.map);
        platform::GameObject* level = nullptr;
        engine.BuildBatch([&] {
            level = &engine.CreateObject("Level 1");
            auto& camera = engine.CreateObject("Camera");
            camera.AddComponent<platform::Camera>().viewHeight = 13.5f;
            camera.transform().SetPosition({20, 8, 0});
        });
        content::LevelContent content = content::LevelContentLoader::Build(engine, map, *level);
        if (!content.ok()) throw std::runtime_error(content.problems[0]);
        stepper.Step(1);  // every donut under way
    }
    double Frame(bool draw) {
        auto start = std::chrono::steady_clock::now();
        engine.StepFrame(kFrame);
        if (draw) benchmark::DoNotOptimize(engine.Service<platform::Renderer>().RenderOffscreen());
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }

    platform::Engine engine;
    platform::Stepper stepper;
    content::LevelMap map;
};

void WithAndWithoutDonuts(benchmark::State& state, bool draw) {
    platform::Log::SetEchoToStderr(false);
    Level with(kDonuts), without(0);
    double withTime = 0, withoutTime = 0;
    for (auto _ : state) {
        withTime += with.Frame(draw);
        withoutTime += without.Frame(draw);
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["with_us"] = withTime / frames;
    state.counters["without_us"] = withoutTime / frames;
    state.counters["ratio"] = withTime / withoutTime;
    platform::Log::SetEchoToStderr(true);
}

// Microseconds a drawn frame of level 1-1 with `donuts` donuts takes in the whole game: the
// median of `frames` frames, which a busy machine's stray pauses do not move.
double GameFrame(int donuts, int frames) {
    auto folder = std::filesystem::temp_directory_path() / ("kippo-enemy-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    platform::DataFolder::Set(folder.string());
    std::string mapFile = (folder / "level.tmj").string();
    std::ofstream(mapFile) << LevelWithDonuts(donuts);
    std::vector<double> times;
    {
        platform::Engine engine;
        content::RegisterGameContent(engine);
        engine.Service<content::LevelMapOverride>().file = mapFile;
        auto& keeper = engine.CreateObject("Bench");
        engine.DontDestroyOnLoad(keeper);
        keeper.AddComponent<game::LevelShortcut>();
        engine.LoadSceneImmediately(0);
        platform::Stepper stepper(engine);
        if (!stepper.StepUntil(
                [&] {
                    auto* level = engine.FindObjectOfType<game::ZoLevel>();
                    return level && level->currentBall.Get();
                },
                30))
            throw std::runtime_error("the level did not start");
        stepper.Step(2);  // the HUD in, the donuts under way
        auto& renderer = engine.Service<platform::Renderer>();
        for (int i = 0; i < frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            engine.StepFrame(kFrame);
            benchmark::DoNotOptimize(renderer.RenderOffscreen());
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::filesystem::remove_all(folder);
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void GameLevelFrame(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    double with = 0, without = 0;
    for (auto _ : state) {
        with = GameFrame(kDonuts, 200);
        without = GameFrame(0, 200);
    }
    state.counters["with_us"] = with;
    state.counters["without_us"] = without;
    state.counters["ratio"] = with / without;
    platform::Log::SetEchoToStderr(true);
}

}  // namespace

BENCHMARK(GameLevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WithAndWithoutDonuts, LevelFrame, false)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WithAndWithoutDonuts, DrawnLevelFrame, true)->Iterations(300)->Unit(benchmark::kMicrosecond);
