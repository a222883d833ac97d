// Cost of the animation kit per headless frame, as a table of scenes. Each scene has a baseline
// with the same number of objects carrying an idle component, so the ratio of the two medians is
// the kit's own share of a frame:
//     build/AnimBench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "GameSession.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/anim/CameraShake.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace {

using namespace kippo::platform;

// DoNotOptimize marks the pointer as used, so the step does not vanish and the baseline pays for
// one Update call on each object.
struct Idle : Component {
    void Update() override { benchmark::DoNotOptimize(this); }
};

// The tracks name their parts by string, and Build gives each object children called Body and Eye
// to match; renaming one side without the other breaks that pairing.
std::shared_ptr<const AnimationClip> Walk() {
    auto clip = std::make_shared<AnimationClip>("Walk", 1.0);
    clip->playTimes = 0;
    for (const char* part : {"Body", "Eye"}) {
        clip->AddTrack(part, AnimationChannel::PositionY, {{0, 0}, {0.25, 0.2f, Ease::OutQuad}, {0.5, 0}, {1, 0}});
        clip->AddTrack(part, AnimationChannel::RotationZ, {{0, -5}, {0.5, 5, Ease::InOutSine}, {1, -5}});
    }
    clip->AddEvent(0.5, "Step");
    return clip;
}

enum class Scene { Baseline, Tweens, Armatures, Camera };

// Each thing is three objects in every kind of scene, so 200 things make 600 objects. The Camera
// scene adds a fourth for each, 800 in all, so its ratio to the baseline includes those as well.
void Build(Engine& engine, Scene scene, int count) {
    // Built once and shared by all the armatures, so no object has a clip of its own.
    auto walk = Walk();
    for (int i = 0; i < count; ++i) {
        GameObject& object = engine.CreateObject("Thing");
        engine.CreateObject("Body", &object);
        engine.CreateObject("Eye", &object);
        switch (scene) {
            case Scene::Baseline: object.AddComponent<Idle>(); break;
            case Scene::Tweens:
                Tween::MoveBy(object, {3, 1, 0}, {.time = 1.5, .ease = Ease::InOutSine, .loopType = LoopType::PingPong});
                break;
            case Scene::Armatures: {
                Armature& armature = object.AddComponent<Armature>();
                armature.AddAnimation(walk);
                armature.Play("Walk");
                break;
            }
            case Scene::Camera: {
                GameObject& cameraObject = engine.CreateObject("Camera");
                cameraObject.AddComponent<Camera>();
                CameraRig& rig = cameraObject.AddComponent<CameraRig>();
                rig.AddTarget(object, 1, 1, 0, {5, 0});
                cameraObject.AddComponent<CameraShake>().Shake();
                break;
            }
        }
    }
}

void Frames(benchmark::State& state, Scene scene) {
    Log::SetEchoToStderr(false);
    kippo::app::GameSession session;
    kippo::platform::Engine& engine = session.engine();
    int count = static_cast<int>(state.range(0));
    Build(engine, scene, count);
    // Run before the timed loop, so what the objects do only in their first two frames stays out
    // of the result.
    session.Frames(2);
    for (auto _ : state) session.Frames(1);
    // Counts one item per thing per frame: 10 frames of 200 things are 2000 items, with child and
    // camera objects not counted.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_Baseline(benchmark::State& state) { Frames(state, Scene::Baseline); }
void BM_Tweens(benchmark::State& state) { Frames(state, Scene::Tweens); }
void BM_Armatures(benchmark::State& state) { Frames(state, Scene::Armatures); }
void BM_CameraRigs(benchmark::State& state) { Frames(state, Scene::Camera); }

// All four need the same argument, since the ratio to the baseline compares medians of equal
// crowds.
BENCHMARK(BM_Baseline)->Arg(200);
BENCHMARK(BM_Tweens)->Arg(200);
BENCHMARK(BM_Armatures)->Arg(200);
BENCHMARK(BM_CameraRigs)->Arg(200);

}  // namespace
