// The cost of a level frame of the whole game against the physics inside it: the real level
// scene (HUD, menus, camera, every level object) reached from start-up as a headless run reaches
// it, each frame timed whole and Box2D's own timing of its world step read after it. Goal: a
// level frame costs at most 1.5 times its b2World::Step, on the way to 1.1 times.
//
//   build/bench/LevelFrameBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// LevelFrame/1-1 plays level 1-1 with its solution (its map read by the level scene's own loader);
// LevelFrame/300 rolls the ball right through a generated 300-object map loaded the same way.
// Both report frame_us, box2d_us and ratio per level frame, and how that splits between an
// ordinary frame (median_frame_us, median_ratio) and the frames where something happens at once
// (event_frames_share of the time).
//
// IdleObjects interleaves two engines with the same 50 busy objects, one with 50 idle objects
// beside them and one with 100 times as many (objects whose components have no step, and
// switched-off ones): idle_ratio is what the crowd costs a frame. Goal: below 2.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/SaveSandbox.hpp"
#include "GameSession.hpp"
#include "GeneratedLevel.hpp"
#include "content/GameContent.hpp"
#include "content/levels/LevelMapContent.hpp"
#include "platform/input/Script.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace {

using namespace kippo;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;

// The data folder in memory where there is one, as bench/startup.sh keeps it: the tutorial's and
// the level's saves flush to disk inside a level frame, and a busy disk's time is not the frame's.
const bool kSavesInMemory = [] {
    if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
    return true;
}();

// The whole game from its first scene, as `kipporoll --headless --level 1-1` runs it, in a fresh
// save. With `mapText`, level 1's map is that text instead of the shipped one.
struct HeadlessGame {
    testing::SaveSandbox save;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    platform::PhysicsWorld& physics = engine.Service<platform::PhysicsWorld>();

    HeadlessGame(const std::string& script, const std::string& mapText) {
        session.RegisterGame(app::GameSession::Level{1, 1});
        if (!mapText.empty()) {
            std::string mapFile = save.File("generated.tmj");
            std::ofstream(mapFile) << mapText;
            auto original = engine.scenes().Find(content::kLevelScene)->build;
            // The level objects wake once the builder returns, so their map can still change.
            engine.scenes().Replace(content::kLevelScene, [original, mapFile](platform::Engine& e) {
                original(e);
                for (auto* reader : e.FindObjectsOfType<content::LevelMapContent>(true)) reader->mapFile = mapFile;
            });
        }
        if (!script.empty()) {
            platform::ScriptParse parsed = platform::LoadScript(script);
            if (!parsed.ok()) std::abort();
            session.Play(std::move(parsed.actions));
        }
        engine.Service<platform::Screen>().SetSize(platform::Screen::kReference);
        engine.LoadSceneImmediately(0);
    }

    bool inLevel() const { return engine.activeScene().name == content::kLevelScene; }
    void Frame() { session.Frame(); }
};

// Plays runs of the game one after another; Next() returns a game standing in its level.
struct LevelRuns {
    std::string script;
    std::string mapText;
    int framesPerRun;
    std::unique_ptr<HeadlessGame> game;
    int levelFrames = 0;

    HeadlessGame& Next() {
        bool over = game && (levelFrames >= framesPerRun || !game->inLevel() || game->engine.quitRequested());
        if (!game || over) {
            game.reset();
            game = std::make_unique<HeadlessGame>(script, mapText);
            levelFrames = 0;
            // Start-up, the splash, the menu and the level's loading screen are not level frames.
            while (!game->inLevel()) game->Frame();
        }
        ++levelFrames;
        return *game;
    }
};

// Besides the mean, how the time splits: an ordinary frame (the median) against the frames where
// something happens at once (a save, the level-complete chain, a star's burst), counted as those
// over four times the median.
void Report(benchmark::State& state, double frameSeconds, double box2dSeconds, std::vector<float>& frameTimes) {
    double frames = double(state.iterations());
    state.counters["frame_us"] = frameSeconds * 1e6 / frames;
    state.counters["box2d_us"] = box2dSeconds * 1e6 / frames;
    state.counters["ratio"] = box2dSeconds > 0 ? frameSeconds / box2dSeconds : 0;
    if (frameTimes.empty() || box2dSeconds <= 0) return;
    auto middle = frameTimes.begin() + static_cast<std::ptrdiff_t>(frameTimes.size() / 2);
    std::nth_element(frameTimes.begin(), middle, frameTimes.end());
    double median = *middle;
    double eventSeconds = 0;
    for (float seconds : frameTimes) {
        if (seconds > 4 * median) eventSeconds += seconds;
    }
    state.counters["median_frame_us"] = median * 1e6;
    state.counters["median_ratio"] = median / (box2dSeconds / frames);
    state.counters["event_frames_share"] = eventSeconds / frameSeconds;
}

void LevelFrames(benchmark::State& state, LevelRuns runs, bool holdRight) {
    platform::Log::SetEchoToStderr(false);
    double frameSeconds = 0, box2dSeconds = 0;
    std::vector<float> frameTimes;
    frameTimes.reserve(1 << 20);
    for (auto _ : state) {
        HeadlessGame& game = runs.Next();
        // The generated map has no solution: the ball rolls right once the HUD is there.
        if (holdRight) game.session.Press("Hud/Right");
        std::int64_t steps = game.physics.stepCount();
        auto start = Clock::now();
        game.Frame();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frameSeconds += seconds;
        frameTimes.push_back(static_cast<float>(seconds));
        if (game.physics.stepCount() != steps) box2dSeconds += game.physics.lastStepMilliseconds() / 1000;
    }
    Report(state, frameSeconds, box2dSeconds, frameTimes);
    runs.game.reset();
    platform::Log::SetEchoToStderr(true);
}

void LevelOneOne(benchmark::State& state) {
    LevelFrames(state, {std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution", "", 100000, nullptr}, false);
}
BENCHMARK(LevelOneOne)->Name("LevelFrame/1-1")->UseManualTime()->Unit(benchmark::kMicrosecond);

void LevelGenerated(benchmark::State& state) {
    LevelFrames(state, {"", bench::GeneratedMap(300), 900, nullptr}, true);
}
BENCHMARK(LevelGenerated)->Name("LevelFrame/300")->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- idle objects --------------------------------------------------------------------------

// Something that moves every frame and every physics step.
class Busy : public platform::Component {
public:
    void FixedUpdate() override { phase_ += 0.01f; }
    void Update() override { transform().SetLocalPosition({phase_, 0, 0}); }
    void LateUpdate() override { phase_ *= 0.999f; }

private:
    float phase_ = 0;
};

// A part that only holds values (a decoration's settings, a marker): no step of its own.
class Still : public platform::Component {};

struct Crowd {
    platform::Engine engine;

    explicit Crowd(int idle) {
        platform::GameObject* off = nullptr;
        engine.BuildBatch([&] {
            for (int i = 0; i < 50; ++i) engine.CreateObject("Busy").AddComponent<Busy>();
            off = &engine.CreateObject("Switched off");
            off->SetActive(false);
            for (int i = 0; i < idle; ++i) {
                // Half stand idle in the scene, half wait switched off, as a level's unused parts do.
                platform::GameObject& object = engine.CreateObject("Idle", i % 2 ? off : nullptr);
                object.AddComponent<Still>();
                object.AddComponent<Still>();
            }
        });
        engine.StepFrame(kFrame);
    }
};

void IdleObjects(benchmark::State& state) {
    Crowd few(50), many(5000);
    double fewSeconds = 0, manySeconds = 0;
    auto timed = [](double& total, Crowd& crowd) {
        auto start = Clock::now();
        crowd.engine.StepFrame(kFrame);
        total += std::chrono::duration<double>(Clock::now() - start).count();
    };
    bool fewFirst = true;
    for (auto _ : state) {
        if (fewFirst) {
            timed(fewSeconds, few);
            timed(manySeconds, many);
        } else {
            timed(manySeconds, many);
            timed(fewSeconds, few);
        }
        fewFirst = !fewFirst;
    }
    double frames = double(state.iterations());
    state.counters["few_us"] = fewSeconds * 1e6 / frames;
    state.counters["many_us"] = manySeconds * 1e6 / frames;
    state.counters["idle_ratio"] = manySeconds / fewSeconds;
}
BENCHMARK(IdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
