// The cost of enemies in play: one frame of level 1-1 with 30 patrolling donuts (fifteen plain,
// fifteen helmeted, each with its body, spinning picture, hurt and range zones) against the same
// level without them, in the same run. Goal: the frame with the donuts costs at most 1.3 times
// the frame without. Each benchmark interleaves the two levels frame by frame, so both see the
// same machine load, and reports with_us, without_us and their ratio; run with
// --benchmark_repetitions=5 and read the medians.
//
//   LevelFrame:      the frame's fixed steps, physics and component steps, headless.
//   DrawnLevelFrame: the same, drawn offscreen at 1280x720 with the camera on the donuts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../tests/support/StandInBalls.hpp"
#include "content/levels/EnemyBuilders.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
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
                layer["objects"].push_back({{"id", id}, {"type", "Level/Waypoint"}, {"point", true}, {"x", at}, {"y", y}});
            layer["objects"].push_back(
                {{"id", donut},
                 {"type", i % 2 ? "Enemy/DonutHalmet" : "Enemy/DonutSimple"},
                 {"point", true},
                 {"x", x},
                 {"y", y},
                 {"properties",
                  {Property("Point_left", "object", left), Property("Point_right", "object", right),
                   Property("speed", "float", 30.0), Property("Rotationspeed", "float", 300.0),
                   Property("Lives", "int", 2)}}});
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

}  // namespace

BENCHMARK_CAPTURE(WithAndWithoutDonuts, LevelFrame, false)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WithAndWithoutDonuts, DrawnLevelFrame, true)->Iterations(300)->Unit(benchmark::kMicrosecond);
