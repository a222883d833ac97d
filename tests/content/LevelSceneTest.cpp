#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "content/GameContent.hpp"
#include "content/LevelHud.hpp"
#include "content/LevelSceneParts.hpp"
#include "content/MenuStack.hpp"
#include "content/levels/LevelMapContent.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "game/balls/IntroTutorial.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/levels/ZoLevelController.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/Screen.hpp"
#include "platform/ui/UiLayout.hpp"
#include "support/LevelStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::content {
namespace {

using game::DataCentre;
using game::EnumUtil;
using platform::GameObject;

class LevelSceneTest : public ::testing::Test {
protected:
    // The real templates would bring the real balls; these tests roll the plain stand-in.
    LevelSceneTest() {
        RegisterGameContent(stage.engine);
        testing::RegisterStandInBalls(stage.engine);
    }

    void EnterLevel(int episode, int level) {
        DataCentre::currentEpisode = episode;
        DataCentre::currentLevel = level - 1;
        stage.engine.LoadScene(kLevelScene);
        stage.session.Frames(1);
    }
    game::ZoLevel* Level() const { return stage.engine.FindObjectOfType<game::ZoLevel>(); }

    // Plays the ball in a level the simplest way: push it right up to a rolling speed, and jump
    // (once for each x of `jumps`, as soon as it is on the ground past that x) or, for an x of
    // `dashes`, dash right as Dodido does. Stops when `done` holds or after `seconds`; true if it held.
    bool Roll(const std::vector<float>& jumps, const std::function<bool()>& done, double seconds,
              std::vector<float> dashes = {}) {
        size_t next = 0;
        bool dashing = false;
        double end = stage.session.GameTime() + seconds;
        while (!done()) {
            if (stage.session.GameTime() >= end) return false;
            GameObject* ball = Level() ? Level()->currentBall.Get() : nullptr;
            if (ball) {
                auto* body = ball->GetComponent<platform::Rigidbody2D>();
                auto* circle = ball->GetComponent<platform::CircleCollider2D>();
                glm::vec2 velocity = body->velocity();
                // Held right up to the rolling speed, braked above it (down a slope), free in a dash.
                dashing = dashing && velocity.x > kRollSpeed;
                if (!dashing) body->AddForce({velocity.x < kRollSpeed ? kPush : -kPush, 0});
                bool grounded = circle->IsTouchingLayers() && std::abs(velocity.y) < 0.5f;
                if (next < jumps.size() && grounded && body->position().x >= jumps[next]) {
                    body->SetVelocity({velocity.x, kJumpSpeed});
                    ++next;
                }
                if (!dashes.empty() && grounded && body->position().x >= dashes.front()) {
                    body->SetVelocity({kDashSpeed, velocity.y});
                    dashes.erase(dashes.begin());
                    dashing = true;
                }
            }
            stage.session.Frames(1);
        }
        return true;
    }

    static constexpr float kRollSpeed = 6.0f;   // m/s
    static constexpr float kPush = 8.0f;        // N, on the stand-in's 1 kg
    static constexpr float kJumpSpeed = 6.3f;   // m/s up: 2 m high
    static constexpr float kDashSpeed = 17.0f;  // m/s right: Dodido's dash
    // Level 1-1: the star on the rise, the first gap, the step up before the second gap, that gap;
    // the wide gap between them is Dodido's, dashed over.
    const std::vector<float> kLevel1Jumps{15.6f, 42.2f, kStepUp, kLastGap};
    static constexpr float kStepUp = 97.3f;
    static constexpr float kLastGap = 104.5f;
    const std::vector<float> kLevel1Dashes{56.5f};

    testing::LevelStage stage;
};

TEST_F(LevelSceneTest, ABallRollingRightAndJumpingCompletesTheFirstLevel) {
    DataCentre::IntroTutorial = false;  // the tutorial's freezes are its own tests' business
    EnterLevel(1, 1);
    ASSERT_NE(Level(), nullptr);
    bool completed = Roll(
        kLevel1Jumps, [&] { return stage.recorder->Count("LevelComplete") > 0; }, 40, kLevel1Dashes);
    GameObject* ball = Level()->currentBall.Get();
    ASSERT_TRUE(completed) << "the ball stopped at x = " << (ball ? ball->transform().position().x : -1);
    EXPECT_EQ(stage.recorder->Count("LevelFailed"), 0);
    EXPECT_EQ(DataCentre::clearedCheckPoints, 2);
    EXPECT_EQ(stage.recorder->Count("LevelCheckPointCrossed"), 2);
    int stars = stage.recorder->Count("CollectedStar");
    EXPECT_GE(stars, 4);
    EXPECT_EQ(Level()->starsCollected, stars);
    EXPECT_EQ(DataCentre::UnlockLevels[0], 2);
    stage.session.Step(0.4);
    EXPECT_EQ(DataCentre::StarEarned[0], game::ZoLevel::RatingFor(stars, 8));
    EXPECT_EQ(DataCentre::Coins, 100 + DataCentre::LevelCompleteCoins);
}

TEST_F(LevelSceneTest, APitFailsTheLevelAndTheReviveGoesOnFromTheLastCheckpoint) {
    DataCentre::IntroTutorial = false;
    EnterLevel(1, 1);
    // No dash over the wide gap: the ball drops onto its pit.
    ASSERT_TRUE(Roll(
        {15.6f, 42.2f}, [&] { return stage.recorder->Count("LevelFailed") > 0; }, 30));
    EXPECT_EQ(DataCentre::clearedCheckPoints, 1);
    EXPECT_EQ(DataCentre::ConsecutiveCompleteCount, 1);
    stage.session.Step(1);
    EXPECT_EQ(stage.recorder->Count("LevelFailed"), 1) << "the pit is silent until the revive";

    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive");
    ASSERT_EQ(stage.Balls().size(), 1u);
    EXPECT_EQ(glm::vec2(stage.Balls()[0]->transform().position()), glm::vec2(50, 6.6f))
        << "checkpoint 1's respawn point";
    ASSERT_TRUE(Roll(
        {kStepUp, kLastGap}, [&] { return stage.recorder->Count("LevelComplete") > 0; }, 30, kLevel1Dashes));
    EXPECT_EQ(DataCentre::UnlockLevels[0], 2);
}

TEST_F(LevelSceneTest, TheSceneHoldsTheControllerOfTheCurrentEpisodeAndBuildsOnlyItsLevel) {
    EnterLevel(1, 2);
    auto* controller = stage.engine.FindObjectOfType<game::ZoLevelController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->StartingLevelID, 1);
    ASSERT_EQ(controller->Levels.size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        GameObject& level = *controller->Levels[i];
        bool chosen = i == 1;
        EXPECT_EQ(level.activeSelf(), chosen) << i;
        EXPECT_EQ(level.GetComponent<LevelMapContent>()->built(), chosen) << i;
        EXPECT_EQ(level.transform().children().empty(), !chosen) << i;
    }
    EXPECT_EQ(stage.recorder->Count("LevelStart"), 1);
}

// Every level ships its map by now; a map file that is not there stands in for one still to come.
TEST_F(LevelSceneTest, ALevelWithoutAMapGoesBackToTheMenu) {
    testing::ExpectLogError("has no map yet");
    auto& map = stage.engine.Service<LevelMapOverride>();
    map.file = (std::filesystem::temp_directory_path() / "kippo-no-such-map" / "l20.tmj").string();
    map.displayName = "assets/levels/e3/l20.tmj";
    EnterLevel(3, 20);
    auto* controller = stage.engine.FindObjectOfType<game::ZoLevelController>(true);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->StartingLevelID, 41) << "episode 3's own star slots";
    EXPECT_TRUE(stage.game.log.Contains("level 3-20 has no map yet (assets/levels/e3/l20.tmj): back to the menu"));
    EXPECT_TRUE(stage.session.RunUntil([&] { return stage.engine.activeScene().name == kMenuScene; }, 1));
    EXPECT_EQ(stage.recorder->Count("LevelStart"), 0);
    EXPECT_TRUE(stage.Balls().empty());
}

// Stands in for the camera, HUD, ball panel, parallax and tutorial: each must hear "LevelStart".
class LevelStartProbe : public platform::Component {
public:
    bool heard = false;
    void OnLevelStart() { heard = true; }

protected:
    void OnEnable() override {
        game::SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &LevelStartProbe::OnLevelStart);
    }
    void OnDisable() override {
        game::UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &LevelStartProbe::OnLevelStart);
    }
};

TEST_F(LevelSceneTest, TheScenePartsAreEnabledBeforeTheLevelStarts) {
    for (const char* name : {"Camera", "Hud", "BallPanel", "Parallax", "Tutorial"}) {
        stage.engine.Service<LevelSceneParts>().Add(
            name, [name](platform::Engine& engine) { engine.CreateObject(name).AddComponent<LevelStartProbe>(); });
    }
    EnterLevel(1, 1);
    for (const char* name : {"Camera", "Hud", "BallPanel", "Parallax", "Tutorial"}) {
        GameObject* part = stage.engine.Find(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(part->GetComponent<LevelStartProbe>()->heard) << name;
    }
}

TEST_F(LevelSceneTest, LeavingTheLevelSceneLeavesNoListenerBehind) {
    stage.engine.LoadScene(kMenuScene);
    stage.session.Frames(1);
    int before = stage.game.bus().TotalListenerCount();
    EnterLevel(1, 2);
    Roll(
        {}, [] { return false; }, 3);  // rolls a while: stars, hits, the flags
    EXPECT_GT(stage.game.bus().TotalListenerCount(), before);
    stage.engine.LoadScene(kMenuScene);
    stage.session.Frames(1);
    EXPECT_EQ(stage.game.bus().TotalListenerCount(), before);
}

// The screen box (x0, y0, x1, y1) of the laid-out object `name` under a parent `parent`, if shown.
std::optional<glm::vec4> ScreenBox(const platform::UiLayout& layout, const char* parent, const char* name) {
    for (const platform::UiNode& node : layout.nodes()) {
        const platform::Transform* up = node.object->transform().parent();
        if (node.object->name() != name || !up || up->gameObject().name() != parent) continue;
        glm::vec2 a(node.frame.toScreen * glm::vec3(node.frame.rectMin, 1));
        glm::vec2 b(node.frame.toScreen * glm::vec3(node.frame.rectMax, 1));
        return glm::vec4(glm::min(a, b), glm::max(a, b));
    }
    return std::nullopt;
}

// How far a round box's edge (corners rounded by `corner` pixels) lies from a point.
float DistanceToRoundBox(glm::vec4 box, float corner, glm::vec2 point) {
    glm::vec2 lo = glm::vec2(box.x, box.y) + corner, hi = glm::vec2(box.z, box.w) - corner;
    glm::vec2 nearest = glm::clamp(point, glm::min(lo, hi), glm::max(lo, hi));
    return glm::length(point - nearest) - corner;
}

// The guide hops and points up at the ball row in 1-1's first lesson: on a desktop window and on
// a phone held sideways, neither its body nor its arrow covers the stars counted or the hits left.
TEST_F(LevelSceneTest, TheTutorialGuideKeepsClearOfTheStarsAndLivesCounters) {
    stage.engine.BuildBatch([&] { BuildMenuStack(stage.engine); });  // the HUD, as the first scene makes it
    stage.session.Frames(1);
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        stage.engine.Service<platform::Screen>().SetSize(size);
        DataCentre::IntroTutorial = true;
        EnterLevel(1, 1);
        ShowHudForLevel(stage.engine);  // as the loading screen leaves
        auto* tutorial = stage.engine.FindObjectOfType<game::IntroTutorial>(true);
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(tutorial->_animationController.Get(), nullptr);
        tutorial->_animationController.Get()->SetTrigger("Stony");
        int checked = 0;
        for (int frame = 0; frame < 60; ++frame) {  // a little over one hop
            stage.session.Frames(1);
            platform::UiLayout layout = platform::UiLayout::Build(stage.engine, glm::vec2(size));
            std::optional<glm::vec4> body = ScreenBox(layout, "Guide", "Body");
            std::optional<glm::vec4> arrow = ScreenBox(layout, "Guide", "Arrow");
            ASSERT_TRUE(body && arrow) << "the guide is not on screen";
            for (const char* counter : {"Stars", "Lives"}) {
                std::optional<glm::vec4> panel = ScreenBox(layout, "Hud", counter);
                ASSERT_TRUE(panel) << counter;
                // The counters are pills: their ends are rounded by about half their height.
                float corner = (panel->w - panel->y) * 0.45f;
                glm::vec2 centre((body->x + body->z) / 2, (body->y + body->w) / 2);
                EXPECT_GT(DistanceToRoundBox(*panel, corner, centre), (body->z - body->x) / 2)
                    << "frame " << frame << ": the guide's body covers " << counter;
                bool apart =
                    arrow->z <= panel->x || arrow->x >= panel->z || arrow->w <= panel->y || arrow->y >= panel->w;
                EXPECT_TRUE(apart || arrow->z - arrow->x < 1) << "frame " << frame << ": the arrow covers " << counter;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
}  // namespace kippo::content
