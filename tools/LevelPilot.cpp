// Plays a level headless the way a player would with the HUD (hold right, tap jump), jumping
// once past each given x when the ball is on the ground, and writes what it pressed as a play
// script. The level designer's helper for making a level's solution script:
//
//     build/tools/level_pilot 1-1 assets/levels/e1/l01.solution 15.6 42.2 77.3 82.4
//
// Besides a plain x (jump there), an argument may be `ballN@X` (tap the panel of ball N once past
// X), `power@X` (tap the ball's power button) or `wait:S@X` (do nothing more for S seconds of
// game time once past X: the tutorial's frozen steps). They are played in the order given.
//
// It prints the stars collected, where the ball ended and whether the level was completed.
// The script replays the same run in `kipporoll --headless --level E-L --script FILE`.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GameContent.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/ScriptRecorder.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace {

using namespace kippo;

// Counts the level's outcome events.
class Outcome : public platform::Component {
public:
    int stars = 0;
    bool completed = false;
    int failures = 0;
    void OnStar() {
        ++stars;
        if (std::getenv("PILOT_VERBOSE")) std::printf("star %d at t %.2f\n", stars, engine().time().unscaledTime);
    }
    void OnComplete() { completed = true; }
    void OnFail() { ++failures; }

protected:
    // The bus arrives with "Splash", after this object was made.
    void Update() override {
        if (subscribed_ || !game::CurrentBus()) return;
        subscribed_ = true;
        game::SubscribeEvent(game::EnumUtil::PLAYER_EVENT, "CollectedStar", this, &Outcome::OnStar);
        game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelComplete", this, &Outcome::OnComplete);
        game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelFailed", this, &Outcome::OnFail);
    }
    void OnDisable() override {
        if (!subscribed_) return;
        game::UnSubscribeEvent(game::EnumUtil::PLAYER_EVENT, "CollectedStar", this, &Outcome::OnStar);
        game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelComplete", this, &Outcome::OnComplete);
        game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelFailed", this, &Outcome::OnFail);
    }

private:
    bool subscribed_ = false;
};

// One step of the pilot's plan, taken once the ball is past x.
struct Step {
    enum class Kind { Jump, Ball, Power, Wait } kind = Kind::Jump;
    float x = 0;
    float value = 0;  // Ball: the ball id; Wait: seconds
};

bool ParseStep(const std::string& text, Step& step) {
    size_t at = text.find('@');
    std::string head = at == std::string::npos ? "" : text.substr(0, at);
    std::string where = at == std::string::npos ? text : text.substr(at + 1);
    char* end = nullptr;
    step.x = std::strtof(where.c_str(), &end);
    if (where.empty() || *end != '\0') return false;
    if (at == std::string::npos) return true;
    if (head == "power") {
        step.kind = Step::Kind::Power;
    } else if (head.size() == 5 && head.rfind("ball", 0) == 0 && head[4] >= '0' && head[4] <= '4') {
        step.kind = Step::Kind::Ball;
        step.value = static_cast<float>(head[4] - '0');
    } else if (head.rfind("wait:", 0) == 0) {
        step.kind = Step::Kind::Wait;
        step.value = std::strtof(head.c_str() + 5, &end);
        if (*end != '\0' || step.value <= 0) return false;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: level_pilot E-L OUT.solution [JUMP_X ...]\n");
        return 2;
    }
    int episode = 0, level = 0;
    using game::GameShape;
    if (std::sscanf(argv[1], "%d-%d", &episode, &level) != 2 || episode < 1 || episode > GameShape::kEpisodeCount ||
        level < 1 || level > GameShape::kLevelsPerEpisode) {
        std::fprintf(stderr, "level_pilot: the level is EPISODE-LEVEL, as in 1-3\n");
        return 2;
    }
    bool verbose = std::getenv("PILOT_VERBOSE") != nullptr;
    std::vector<Step> plan;
    for (int i = 3; i < argc; ++i) {
        Step step;
        if (!ParseStep(argv[i], step)) {
            std::fprintf(stderr, "level_pilot: \"%s\" is not X, ballN@X, power@X or wait:S@X\n", argv[i]);
            return 2;
        }
        plan.push_back(step);
    }

    platform::Log::SetEchoToStderr(false);
    auto data = std::filesystem::temp_directory_path() / ("kippo-pilot-" + std::to_string(getpid()));
    platform::DataFolder::Set(data.string());
    platform::ScriptRecorder recorder;
    std::string error;
    if (!recorder.Open(argv[2], error)) {
        std::fprintf(stderr, "level_pilot: %s\n", error.c_str());
        return 2;
    }
    constexpr double kFrame = 1.0 / 60.0;
    int result = 1;
    {
        platform::Engine engine;
        content::RegisterGameContent(engine);
        auto& controls = engine.Service<platform::Controls>();
        controls.SetObserver([&](std::string_view name, bool pressed) {
            recorder.Record(pressed ? platform::ScriptAction::Kind::Press : platform::ScriptAction::Kind::Release, name);
        });
        auto& keeper = engine.CreateObject("Pilot");
        engine.DontDestroyOnLoad(keeper);
        auto& shortcut = keeper.AddComponent<game::LevelShortcut>();
        shortcut.episode = episode;
        shortcut.level = level;
        Outcome& outcome = keeper.AddComponent<Outcome>();
        engine.LoadSceneImmediately(0);

        size_t next = 0;
        bool holding = false;
        std::string tapped;  // the control tapped last frame, released now
        double endAt = -1, waitUntil = -1;
        float lastX = 0;
        while (engine.time().unscaledTime < 180) {
            double frameTime = engine.time().unscaledTime + kFrame;
            recorder.SetFrameTime(frameTime);
            if (!tapped.empty()) {
                controls.Set(tapped, false);
                tapped.clear();
            }
            auto* session = engine.FindObjectOfType<game::ZoLevel>();
            platform::GameObject* ball = session ? session->currentBall.Get() : nullptr;
            if (ball && !outcome.completed) {
                if (!holding && controls.Set("Hud/Right", true) == platform::Controls::Result::Done) holding = true;
                auto* body = ball->GetComponent<platform::Rigidbody2D>();
                auto* circle = ball->GetComponent<platform::CircleCollider2D>();
                lastX = ball->transform().position().x;
                bool grounded = circle && body && circle->IsTouchingLayers();
                if (verbose && engine.time().frameCount % 30 == 0)
                    std::printf("t %.2f x %.2f y %.2f vx %.2f %s\n", engine.time().unscaledTime, lastX,
                                ball->transform().position().y, body ? body->velocity().x : 0.0f, grounded ? "ground" : "air");
                bool due = holding && next < plan.size() && lastX >= plan[next].x && engine.time().time >= waitUntil;
                const Step* step = due ? &plan[next] : nullptr;
                // A tap that a hidden control does not take is tried again on the next frame.
                auto tap = [&](const std::string& control) {
                    if (controls.Set(control, true) != platform::Controls::Result::Done) return false;
                    tapped = control;
                    return true;
                };
                if (step && step->kind == Step::Kind::Jump && grounded) {
                    tap("Hud/Jump");
                    ++next;
                } else if (step && step->kind == Step::Kind::Ball &&
                           tap("Hud/Ball" + std::to_string(static_cast<int>(step->value)))) {
                    // The new ball knows nothing of the held button: press it again.
                    controls.Set("Hud/Right", false);
                    holding = false;
                    ++next;
                } else if (step && step->kind == Step::Kind::Power && tap("PowerUpMenu/Power")) {
                    ++next;
                } else if (step && step->kind == Step::Kind::Wait) {
                    waitUntil = engine.time().time + step->value;
                    ++next;
                }
            }
            if (outcome.completed && endAt < 0) {
                if (holding) controls.Set("Hud/Right", false);
                holding = false;
                endAt = frameTime + 3.0;  // let the session record the stars and save
            }
            if (outcome.failures > 0 && endAt < 0) endAt = frameTime;
            if (endAt >= 0 && frameTime >= endAt) {
                recorder.Record(platform::ScriptAction::Kind::Quit);
                break;
            }
            engine.StepFrame(kFrame);
        }
        if (auto* session = engine.FindObjectOfType<game::ZoLevel>())
            std::printf("level holds %d stars; ", session->TotalStarsToCollect);
        std::printf("stars %d, completed %s, failed %d times, last x %.2f, steps used %zu of %zu, time %.2f s\n",
                    outcome.stars, outcome.completed ? "yes" : "no", outcome.failures, lastX, next, plan.size(),
                    engine.time().unscaledTime);
        result = outcome.completed && outcome.failures == 0 ? 0 : 1;
    }
    std::filesystem::remove_all(data);
    return result;
}
