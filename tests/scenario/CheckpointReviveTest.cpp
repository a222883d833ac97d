#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelToggleZone.hpp"
#include "game/balls/ZoBallRequiredBroadCaster.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/mechanisms/ToggleActivate.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "support/EventProbe.hpp"
#include "support/SaveSandbox.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using game::DataCentre;
using game::EnumUtil;

constexpr double kSettle = 1.0;  // seconds for a reset object to come to rest

// One checkpoint of a shipped level, and the stretch the player plays after it: from its zone to
// the next checkpoint's zone, or to the goal after the last one.
struct Stretch {
    ShippedLevel level;
    int checkPoint = 0;
    glm::vec2 respawn{0.0f};
    float end = 0;                 // the x where the stretch ends
    float floor = 0;               // the lowest ground of the map
    std::vector<int> neededBalls;  // named by the needed-ball hints of the stretch
    std::string Name() const { return level.Name() + "Cp" + std::to_string(checkPoint); }
    friend void PrintTo(const Stretch& s, std::ostream* os) { *os << s.Name(); }
};

float LeftEdge(const content::LevelObject& o) {
    return o.position.x - 0.5f * o.size.x;
}

std::vector<Stretch> EveryCheckpointOfEveryLevel() {
    std::vector<Stretch> cases;
    for (const ShippedLevel& level : ShippedLevels()) {
        content::LevelMapLoad load = content::LevelMapLoader::LoadFile(level.map);
        if (!load.ok() || load.map->kind != content::LevelKind::Normal || !std::filesystem::exists(level.solution))
            continue;
        const content::LevelMap& map = *load.map;
        float floor = map.size.y;
        for (const content::GroundShape& shape : map.ground)
            for (glm::vec2 corner : shape.outline) floor = std::min(floor, corner.y);
        std::vector<const content::LevelObject*> zones = map.OfTemplate("Level/CheckPoint");
        std::sort(zones.begin(), zones.end(),
                  [](auto* a, auto* b) { return a->Int("checkPointID") < b->Int("checkPointID"); });
        std::vector<const content::LevelObject*> goals = map.OfTemplate("Level/Goal");
        for (size_t k = 0; k < zones.size(); ++k) {
            const content::LevelObject* respawn = map.Follow(*zones[k], "RespawnPoint");
            if (!respawn) continue;
            Stretch s;
            s.level = level;
            s.checkPoint = zones[k]->Int("checkPointID");
            s.respawn = respawn->position;
            s.floor = floor;
            if (k + 1 < zones.size()) {
                s.end = LeftEdge(*zones[k + 1]);
            } else {
                s.end = map.size.x;
                for (auto* goal : goals)
                    if (goal->position.x > zones[k]->position.x) s.end = std::min(s.end, LeftEdge(*goal));
            }
            for (const content::LevelObject* hint : map.OfTemplate("Level/BallHint")) {
                if (hint->position.x < zones[k]->position.x || hint->position.x > s.end) continue;
                std::stringstream ids(hint->String("RequiredBallIds"));
                for (std::string id; std::getline(ids, id, ',');) s.neededBalls.push_back(std::stoi(id));
            }
            cases.push_back(s);
        }
    }
    return cases;
}

platform::GameObject* Ball(platform::Engine& engine) {
    auto* level = engine.FindObjectOfType<game::ZoLevel>();
    return level ? level->currentBall.Get() : nullptr;
}

class CheckpointReviveTest : public ::testing::TestWithParam<Stretch> {};

// A player who plays the stretch after a checkpoint the way its solution does, using up what
// the stretch offers (a cut rope, a ridden cart or lift, a fallen block, a pulled lever), and
// then falls just before its end, takes the free revive: Kippo stands at that checkpoint with
// full lives, the level plays on, every object that a revive resets is back where the level
// placed it once its delay has run, every lever that a revive undoes is undone, a needed-ball
// hint ahead names the ball the stretch is played with (unless it is Kippo), and each ball the
// stretch asks for can be switched to. Anything else would leave the player stuck.
TEST_P(CheckpointReviveTest, AFallLateInTheStretchRevivesAtItsCheckpointWithTheStretchReset) {
    const Stretch& s = GetParam();
    SaveSandbox save;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    session.RegisterGame(app::GameSession::Level{s.level.episode, s.level.number});
    session.Play(SolutionInput(s.level.solution));
    EventProbe probe({{EnumUtil::LEVEL_EVENT, "LevelFailed"},
                      {EnumUtil::LEVEL_EVENT, "LevelRevive"},
                      {EnumUtil::LEVEL_EVENT, "LevelComplete"}});
    engine.LoadSceneImmediately(0);

    // Where each object a revive resets rests a second into the level, before the ball can reach
    // it: a rope's load hangs a little lower than drawn once its links take the weight.
    ASSERT_TRUE(session.RunUntil([&] { return Ball(engine) != nullptr; }, 30));
    session.Step(kSettle);
    std::map<const game::OnReviveReseter*, glm::vec3> settled;
    for (auto* reset : engine.FindObjectsOfType<game::OnReviveReseter>())
        settled[reset] = reset->transform().localPosition();

    const float failAt = std::max(s.respawn.x + 1.0f, s.end - 2.5f);
    ASSERT_TRUE(session.RunUntil(
        [&] {
            platform::GameObject* ball = Ball(engine);
            return DataCentre::clearedCheckPoints == s.checkPoint && ball && ball->transform().position().x >= failAt;
        },
        200))
        << "the solution never brought the ball to x " << failAt << " after checkpoint " << s.checkPoint
        << " (checkpoints cleared " << DataCentre::clearedCheckPoints << ")";
    ASSERT_EQ(probe.Count("LevelFailed"), 0);
    // The ball the solution plays the stretch with is one the stretch may need.
    const int stretchBall = DataCentre::currentBallID;

    // The fall: the player's hands let go and the ball drops below the map.
    session.StopPlaying();
    session.Release("Hud/Right");
    platform::GameObject* fallen = Ball(engine);
    fallen->transform().SetPosition({fallen->transform().position().x, s.floor - 5.0f, 0.0f});
    fallen->GetComponent<platform::Rigidbody2D>()->SetVelocity({0.0f, -10.0f});
    ASSERT_TRUE(session.RunUntil([&] { return probe.Count("LevelFailed") > 0; }, 2)) << "the fall failed nothing";
    ASSERT_TRUE(session.TapWhenShown("LevelFail/Revive", 3)) << "no free revive offered";
    ASSERT_TRUE(session.RunUntil([&] { return probe.Count("LevelRevive") > 0; }, 1));

    // Each reset is looked at just after its own delay has run, where a loose body stands before
    // it falls again, and once more when it has had time to settle, where a rope's load hangs.
    std::vector<game::OnReviveReseter*> resets = engine.FindObjectsOfType<game::OnReviveReseter>();
    std::vector<float> offJustAfter(resets.size(), -1.0f);
    std::vector<bool> looked(resets.size(), false);
    const double revivedAt = session.GameTime();
    double longest = 0;
    for (auto* reset : resets) longest = std::max<double>(longest, reset->AfterTime);
    while (session.GameTime() < revivedAt + longest + kSettle + 0.1) {
        session.Frame();
        for (size_t i = 0; i < resets.size(); ++i) {
            const double due = revivedAt + resets[i]->AfterTime;
            glm::vec3 at = resets[i]->transform().localPosition();
            if (offJustAfter[i] < 0 && session.GameTime() >= due + 0.05)
                offJustAfter[i] = glm::distance(at, resets[i]->StartingPosition);
            if (looked[i] || session.GameTime() < due + kSettle) continue;
            looked[i] = true;
            auto rest = settled.find(resets[i]);
            float offSettled = rest != settled.end() ? glm::distance(at, rest->second) : offJustAfter[i];
            EXPECT_LT(std::min(offJustAfter[i], offSettled), 0.3f)
                << resets[i]->gameObject().name() << " is not back where it was placed after the revive";
        }
    }

    platform::GameObject* ball = Ball(engine);
    ASSERT_NE(ball, nullptr) << "no ball after the revive";
    EXPECT_EQ(ball->tag(), "Kippo");
    EXPECT_LT(std::abs(ball->transform().position().x - s.respawn.x), 1.5f) << "the ball is not at the checkpoint";
    EXPECT_GT(ball->transform().position().y, s.floor) << "the ball fell through the checkpoint's ground";
    EXPECT_EQ(DataCentre::BallHurtLives, 3);
    EXPECT_EQ(probe.Count("LevelFailed"), 1) << "the revived ball failed again at once";

    for (auto* zone : engine.FindObjectsOfType<content::LevelToggleZone>(true)) {
        game::ToggleActivate* toggle = zone->toggle.Get();
        if (!zone->ResetOnRevive || !toggle) continue;
        for (auto& brought : toggle->Activate) {
            if (auto* o = brought.Get()) EXPECT_FALSE(o->activeSelf()) << o->name() << " stays after the revive";
        }
        for (auto& taken : toggle->Deactivate) {
            auto* o = taken.Get();
            EXPECT_TRUE(o && o->activeSelf()) << "a lever's object does not come back after the revive";
        }
    }

    // The revived Kippo is told again which ball the stretch is played with.
    if (stretchBall != 0) {
        bool told = false;
        for (auto* hint : engine.FindObjectsOfType<game::ZoBallRequiredBroadCaster>()) {
            float x = hint->transform().position().x;
            const std::vector<int>& ids = hint->RequiredBallIds;
            told = told || (!hint->usedUp() && x >= s.respawn.x - 1.0f && x <= failAt &&
                            std::find(ids.begin(), ids.end(), stretchBall) != ids.end());
        }
        EXPECT_TRUE(told) << "the stretch is played with ball " << stretchBall
                          << " but no needed-ball hint after the checkpoint names it for the revived Kippo";
    }

    for (int id : s.neededBalls) {
        if (id == DataCentre::currentBallID) continue;
        EXPECT_TRUE(session.Tap("Hud/Ball" + std::to_string(id))) << "ball " << id << " cannot be switched to";
        session.Frames(30);
        EXPECT_EQ(DataCentre::currentBallID, id);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CheckpointReviveTest, ::testing::ValuesIn(EveryCheckpointOfEveryLevel()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace kippo::testing
