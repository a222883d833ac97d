// Plays a level headless the way a player would with the HUD (hold right, tap jump), jumping
// once past each given x when the ball is on the ground, and writes what it pressed as a play
// script. The level designer's helper for making a level's solution script:
//
//     build/tools/level_pilot 1-1 assets/levels/e1/l01.solution 15.6 42.2 77.3 82.4
//
// Besides a plain x (jump there), an argument may be `ballN@X` (tap the panel of ball N once past
// X), `power@X` (tap the ball's power button), `wait:S@X` (do nothing more for S seconds of
// game time once past X: the tutorial's frozen steps), `stop@X` (let go of right, to ride a
// mover standing still), `go@X` (hold right again) or `revive@X` (a player's mistake: once past X,
// wait for the level to fail, take the free revive and go on with the steps after it, from the
// checkpoint). They are played in the order given.
// PILOT_VERBOSE=N prints where the ball is every N frames (every 30 if N is not a number).
//
// It prints the stars collected, where the ball ended and whether the level was completed.
// The script replays the same run in `kipporoll --headless --level E-L --script FILE`.
//
// Options, anywhere: `--map FILE` plays that map in place of the level's own (a test map under
// assets/levels/test/); `--shot SECONDS FILE` writes a PNG of the view at that game time;
// `--boss X` fights a boss arena: once the ball is past x = X with a king in the level, it rolls
// right into the king while its weak points are open, and otherwise back to X to wait there.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSession.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/enemies/ZoDonutKing.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/device/DataFolder.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Renderer.hpp"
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
    void OnKilled() { ++killed; }
    int killed = 0;

protected:
    void OnEnable() override {
        game::SubscribeEvent(game::EnumUtil::PLAYER_EVENT, "CollectedStar", this, &Outcome::OnStar);
        game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelComplete", this, &Outcome::OnComplete);
        game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelFailed", this, &Outcome::OnFail);
        game::SubscribeEvent(game::EnumUtil::ENEMY_EVENT, "EnemyKilled", this, &Outcome::OnKilled);
    }
    void OnDisable() override {
        game::UnSubscribeEvent(game::EnumUtil::PLAYER_EVENT, "CollectedStar", this, &Outcome::OnStar);
        game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelComplete", this, &Outcome::OnComplete);
        game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelFailed", this, &Outcome::OnFail);
        game::UnSubscribeEvent(game::EnumUtil::ENEMY_EVENT, "EnemyKilled", this, &Outcome::OnKilled);
    }
};

// One step of the pilot's plan, taken once the ball is past x.
struct Step {
    enum class Kind { Jump, Ball, Power, Wait, Stop, Go, Revive } kind = Kind::Jump;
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
    } else if (head == "stop") {
        step.kind = Step::Kind::Stop;
    } else if (head == "go") {
        step.kind = Step::Kind::Go;
    } else if (head == "revive") {
        step.kind = Step::Kind::Revive;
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

// The ball of the running level, or null between levels and before the first.
platform::GameObject* CurrentBall(platform::Engine& engine) {
    auto* level = engine.FindObjectOfType<game::ZoLevel>();
    return level ? level->currentBall.Get() : nullptr;
}

// The player's hands: between two frames it looks at the ball and presses what the plan says,
// through the session as a player's fingers would, so what it records replays frame-exact.
class Pilot {
public:
    Pilot(app::GameSession& session, std::vector<Step> plan) : session_(session), plan_(std::move(plan)) {}

    // This frame's presses; false once the run is over.
    bool Act(const Outcome& outcome) {
        platform::Engine& engine = session_.engine();
        const double frameTime = session_.Now() + app::GameSession::kFrame;
        if (platform::GameObject* ball = CurrentBall(engine); ball && !outcome.completed) {
            if (bossX >= 0 && !bossMode_ && ball->transform().position().x >= bossX)
                bossMode_ = engine.FindObjectOfType<game::ZoDonutKing>() != nullptr;
            if (bossMode_) {
                FightKing(engine, ball->transform().position().x);
                return true;
            }
            if (!holding_ && !stopped_) holding_ = session_.Press("Hud/Right");
            auto* body = ball->GetComponent<platform::Rigidbody2D>();
            auto* circle = ball->GetComponent<platform::CircleCollider2D>();
            lastX = ball->transform().position().x;
            bool grounded = circle && body && circle->IsTouchingLayers();
            if (verbose_ && engine.time().frameCount % verboseEvery_ == 0)
                std::printf("t %.2f x %.2f y %.2f vx %.2f %s\n", session_.Now(), lastX, ball->transform().position().y,
                            body ? body->velocity().x : 0.0f, grounded ? "ground" : "air");
            bool due = (holding_ || stopped_) && next < plan_.size() && lastX >= plan_[next].x && engine.time().time >= waitUntil_;
            // A tap that a hidden control does not take is tried again on the next frame.
            if (const Step* step = due ? &plan_[next] : nullptr) TakeStep(*step, grounded, outcome);
        }
        if (outcome.completed && endAt_ < 0) {
            if (holding_) session_.Release("Hud/Right");
            if (backing_) session_.Release("Hud/Left");
            holding_ = backing_ = false;
            endAt_ = frameTime + 3.0;  // let the session record the stars and save
        }
        // A failure the plan expects is revived from; any other ends the run.
        if (outcome.failures > revives_ && endAt_ < 0 && !ReviveDue()) endAt_ = frameTime;
        if (ReviveDue() && outcome.failures > revives_) TakeStep(plan_[next], false, outcome);
        return endAt_ < 0 || frameTime < endAt_;
    }

    size_t next = 0;
    float lastX = 0;
    float bossX = -1;  // --boss: where the ball waits for the king's stun

private:
    void FightKing(platform::Engine& engine, float x) {
        lastX = x;
        auto* king = engine.FindObjectOfType<game::ZoDonutKing>();
        bool attack = king && king->weakPointsOpen();
        bool back = !attack && x > bossX;
        Hold("Hud/Right", attack, holding_);
        Hold("Hud/Left", back, backing_);
    }
    void Hold(std::string_view control, bool wanted, bool& held) {
        if (wanted == held) return;
        if (wanted) {
            held = session_.Press(control);
        } else {
            session_.Release(control);
            held = false;
        }
    }

    bool ReviveDue() const { return next < plan_.size() && plan_[next].kind == Step::Kind::Revive; }

    void TakeStep(const Step& step, bool grounded, const Outcome& outcome) {
        switch (step.kind) {
            case Step::Kind::Revive:
                if (outcome.failures <= revives_ || !session_.Tap("LevelFail/Revive")) return;
                ++revives_;
                // The revived ball is a new Kippo that knows nothing of the held button.
                if (holding_) session_.Release("Hud/Right");
                holding_ = false;
                stopped_ = false;
                break;
            case Step::Kind::Jump:
                if (!grounded) return;
                session_.Tap("Hud/Jump");
                break;
            case Step::Kind::Ball:
                if (!session_.Tap("Hud/Ball" + std::to_string(static_cast<int>(step.value)))) return;
                // The new ball knows nothing of the held button: press it again.
                session_.Release("Hud/Right");
                holding_ = false;
                break;
            case Step::Kind::Power:
                if (!session_.Tap("PowerUpMenu/Power")) return;
                break;
            case Step::Kind::Wait: waitUntil_ = session_.engine().time().time + step.value; break;
            case Step::Kind::Stop:
                if (holding_) session_.Release("Hud/Right");
                holding_ = false;
                stopped_ = true;
                break;
            case Step::Kind::Go: stopped_ = false; break;
        }
        ++next;
    }

    app::GameSession& session_;
    std::vector<Step> plan_;
    bool verbose_ = std::getenv("PILOT_VERBOSE") != nullptr;
    int verboseEvery_ = verbose_ && std::atoi(std::getenv("PILOT_VERBOSE")) > 0 ? std::atoi(std::getenv("PILOT_VERBOSE")) : 30;
    bool holding_ = false;
    bool bossMode_ = false, backing_ = false;
    bool stopped_ = false;  // right let go on purpose, until a `go` step
    double endAt_ = -1, waitUntil_ = -1;
    int revives_ = 0;

public:
    int revives() const { return revives_; }
};

}  // namespace

int main(int argc, char** argv) {
    struct Shot {
        double time;
        std::string file;
    };
    std::string mapFile;
    std::vector<Shot> shots;
    float bossX = -1;
    std::vector<char*> positional{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--map" && i + 1 < argc) {
            mapFile = argv[++i];
        } else if (word == "--boss" && i + 1 < argc) {
            bossX = std::strtof(argv[++i], nullptr);
        } else if (word == "--shot" && i + 2 < argc) {
            shots.push_back({std::strtod(argv[i + 1], nullptr), argv[i + 2]});
            i += 2;
        } else {
            positional.push_back(argv[i]);
        }
    }
    argc = static_cast<int>(positional.size());
    argv = positional.data();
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
    std::vector<Step> plan;
    for (int i = 3; i < argc; ++i) {
        Step step;
        if (!ParseStep(argv[i], step)) {
            std::fprintf(stderr, "level_pilot: \"%s\" is not X, ballN@X, power@X, wait:S@X, stop@X, go@X or revive@X\n",
                         argv[i]);
            return 2;
        }
        plan.push_back(step);
    }

    platform::Log::SetEchoToStderr(false);
    auto data = std::filesystem::temp_directory_path() / ("kippo-pilot-" + std::to_string(getpid()));
    platform::DataFolder::Set(data.string());
    int result = 1;
    {
        app::GameSession session;
        std::string error;
        if (!session.Record(argv[2], error)) {
            std::fprintf(stderr, "level_pilot: %s\n", error.c_str());
            return 2;
        }
        platform::Engine& engine = session.engine();
        session.RegisterGame(app::GameSession::Level{episode, level});
        if (!mapFile.empty()) engine.Service<content::LevelMapOverride>().file = mapFile;
        auto& keeper = engine.CreateObject("Pilot");
        engine.DontDestroyOnLoad(keeper);
        Outcome& outcome = keeper.AddComponent<Outcome>();
        engine.LoadSceneImmediately(0);

        const size_t steps = plan.size();
        Pilot pilot(session, std::move(plan));
        pilot.bossX = bossX;
        while (session.Now() < 180) {
            if (!pilot.Act(outcome)) {
                session.Quit();
                break;
            }
            if (!shots.empty() && session.Now() + app::GameSession::kFrame + 1e-9 >= shots.front().time) {
                // The session draws the frame that a screenshot waits for.
                engine.Service<platform::Renderer>().RequestScreenshot(shots.front().file);
                shots.erase(shots.begin());
            }
            session.Frame();
        }
        if (auto* levelSession = engine.FindObjectOfType<game::ZoLevel>())
            std::printf("level holds %d stars; ", levelSession->TotalStarsToCollect);
        std::printf("enemies killed %d; stars %d, completed %s, failed %d times, last x %.2f, steps used %zu of %zu, "
                    "time %.2f s\n",
                    outcome.killed, outcome.stars, outcome.completed ? "yes" : "no", outcome.failures, pilot.lastX, pilot.next, steps,
                    session.Now());
        if (pilot.revives() > 0) std::printf("revived %d times\n", pilot.revives());
        result = outcome.completed && outcome.failures == pilot.revives() ? 0 : 1;
    }
    std::filesystem::remove_all(data);
    return result;
}
