// Plays a level headless the way a player would with the HUD (hold right, tap jump), jumping
// once past each given x when the ball is on the ground, and writes what it pressed as a play
// script. The level designer's helper for making a level's solution script:
//
//     build/tools/level_pilot 1-1 assets/levels/e1/l01.solution 15.6 42.2 77.3 82.4
//
// It prints the stars collected, where the ball ended and whether the level was completed.
// The script replays the same run in `kipporoll --headless --level E-L --script FILE`.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameSession.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/levels/ZoLevel.hpp"
#include "platform/device/DataFolder.hpp"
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
    void OnEnable() override {
        game::SubscribeEvent(game::EnumUtil::PLAYER_EVENT, "CollectedStar", this, &Outcome::OnStar);
        game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelComplete", this, &Outcome::OnComplete);
        game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelFailed", this, &Outcome::OnFail);
    }
    void OnDisable() override {
        game::UnSubscribeEvent(game::EnumUtil::PLAYER_EVENT, "CollectedStar", this, &Outcome::OnStar);
        game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelComplete", this, &Outcome::OnComplete);
        game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelFailed", this, &Outcome::OnFail);
    }
};

// The ball of the running level, or null between levels and before the first.
platform::GameObject* CurrentBall(platform::Engine& engine) {
    auto* session = engine.FindObjectOfType<game::ZoLevel>();
    return session ? session->currentBall.Get() : nullptr;
}

// The player's hands: each frame it looks at the ball and decides what to press, through the
// session as a player's fingers would. New moves (switching balls, powers, waiting) go here.
class Pilot {
public:
    Pilot(app::GameSession& session, std::vector<float> jumps) : session_(session), jumps_(std::move(jumps)) {}

    // Decides this frame's presses; false once the run is over.
    bool Act(const Outcome& outcome) {
        const double now = session_.Now();
        if (platform::GameObject* ball = CurrentBall(session_.engine()); ball && !outcome.completed) {
            if (!holding_) holding_ = session_.Press("Hud/Right");
            auto* body = ball->GetComponent<platform::Rigidbody2D>();
            auto* circle = ball->GetComponent<platform::CircleCollider2D>();
            lastX = ball->transform().position().x;
            bool grounded = circle && body && circle->IsTouchingLayers();
            if (verbose_ && session_.engine().time().frameCount % 30 == 0)
                std::printf("t %.2f x %.2f y %.2f vx %.2f %s\n", now, lastX, ball->transform().position().y,
                            body ? body->velocity().x : 0.0f, grounded ? "ground" : "air");
            if (holding_ && nextJump < jumps_.size() && grounded && lastX >= jumps_[nextJump]) {
                session_.Tap("Hud/Jump");
                ++nextJump;
            }
        }
        if (outcome.completed && endAt_ < 0) {
            if (holding_) session_.Release("Hud/Right");
            holding_ = false;
            endAt_ = now + app::GameSession::kFrame + 3.0;  // let the session record the stars and save
        }
        if (outcome.failures > 0 && endAt_ < 0) endAt_ = now + app::GameSession::kFrame;
        return endAt_ < 0 || now + app::GameSession::kFrame < endAt_;
    }

    size_t nextJump = 0;
    float lastX = 0;

private:
    app::GameSession& session_;
    std::vector<float> jumps_;
    bool verbose_ = std::getenv("PILOT_VERBOSE") != nullptr;
    bool holding_ = false;
    double endAt_ = -1;
};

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
    std::vector<float> jumps;
    for (int i = 3; i < argc; ++i) jumps.push_back(std::strtof(argv[i], nullptr));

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
        auto& keeper = engine.CreateObject("Pilot");
        engine.DontDestroyOnLoad(keeper);
        Outcome& outcome = keeper.AddComponent<Outcome>();
        engine.LoadSceneImmediately(0);

        Pilot pilot(session, jumps);
        while (session.Now() < 180) {
            if (!pilot.Act(outcome)) {
                session.Quit();
                break;
            }
            session.Frame();
        }
        if (auto* levelSession = engine.FindObjectOfType<game::ZoLevel>())
            std::printf("level holds %d stars; ", levelSession->TotalStarsToCollect);
        std::printf("stars %d, completed %s, failed %d times, last x %.2f, jumps used %zu of %zu, time %.2f s\n",
                    outcome.stars, outcome.completed ? "yes" : "no", outcome.failures, pilot.lastX, pilot.nextJump,
                    jumps.size(), session.Now());
        result = outcome.completed && outcome.failures == 0 ? 0 : 1;
    }
    std::filesystem::remove_all(data);
    return result;
}
