// The cost of enemies in play: one frame of level 1-1 with 30 patrolling donuts spread along
// it (fifteen plain, fifteen helmeted, each with its body, spinning picture, hurt and range
// zones) against the same level without them, in the same run. Goal: the frame with the
// donuts costs at most 1.3 times the frame without.
//
// GameLevelFrame plays the level as the game does (its scene with the HUD, the camera rig on
// the ball, the sky), each frame stepped and drawn offscreen at 1280x720. The two levels are
// played one after the other, as the game's singletons allow one at a time; each reports the
// median of its frames, which a busy machine's stray pauses do not move: with_us, without_us
// and their ratio. Run with --benchmark_repetitions=5 and read the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameSession.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Log.hpp"

namespace {

using nlohmann::json;
using namespace kippo;

constexpr int kDonuts = 30;

json Property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Level 1-1 as shipped, with `donuts` donuts spread along it from 12 m on (clear of the ball,
// which stays at its start), 3.2 m apart, each
// patrolling a metre and a half each way.
std::string LevelWithDonuts(int donuts) {
    std::ifstream in(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.tmj");
    json map = json::parse(in);
    int next = map["nextobjectid"];
    for (json& layer : map["layers"]) {
        if (layer["name"] != "Objects") continue;
        for (int i = 0; i < donuts; ++i) {
            double x = (12.0 + 3.2 * i) * 32, y = 480;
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
        app::GameSession session;
        platform::Engine& engine = session.engine();
        engine.Service<content::LevelMapOverride>().file = mapFile;
        session.StartGame(app::GameSession::Level{1, 1});
        auto started = [&engine] {
            auto* level = engine.FindObjectOfType<game::ZoLevel>();
            return level && level->currentBall.Get();
        };
        if (!session.RunUntil(started, 30)) throw std::runtime_error("the level did not start");
        session.Step(2);  // the HUD in, the donuts under way
        auto& renderer = engine.Service<platform::Renderer>();
        for (int i = 0; i < frames; ++i) {
            auto start = std::chrono::steady_clock::now();
            session.Frames(1);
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
