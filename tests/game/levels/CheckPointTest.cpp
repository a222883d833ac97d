/*
 * Moves a tagged ball through three checkpoint trigger zones and checks the stored checkpoint
 * number, the events sent and the flags' animations. The constructor builds zones, flags and ball
 * in one batch; Pass then places the ball in a zone and takes it out, stepping frames so that
 * physics reports the contact. The static DataCentre::clearedCheckPoints, the flags and the
 * recorder outlive a table row, so each row resets them first.
 */
#include <gtest/gtest.h>

#include "game/levels/CheckPoint.hpp"
#include "game/levels/ZoCheckPointCrossed.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/LevelStage.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

constexpr double kRaiseSeconds = 0.5;

class CheckPointTest : public ::testing::Test {
protected:
    // Checkpoints 1 to 3 at x = 10, 20, 30, each with its flag, and Kippo far to the left.
    CheckPointTest() {
        // Without gravity the ball keeps the height at which it is placed, so only Pass brings it
        // into a zone.
        stage.physics.SetGravity({0, 0});
        stage.engine.BuildBatch([&] {
            for (int id = 1; id <= 3; ++id) {
                GameObject& zone = stage.engine.CreateObject("CheckPoint " + std::to_string(id));
                zone.transform().SetPosition({10.0f * id, 0, 0});
                auto& box = zone.AddComponent<platform::BoxCollider2D>();
                box.SetSize({1, 4});
                box.SetTrigger(true);
                zone.AddComponent<CheckPoint>().checkPointID = id;

                GameObject& flag = stage.engine.CreateObject("Flag " + std::to_string(id));
                auto& armature = flag.AddComponent<platform::Armature>();
                armature.AddAnimation(platform::AnimationClip("2", kRaiseSeconds));
                platform::AnimationClip raised("3", 1.0);
                raised.playTimes = 0;
                armature.AddAnimation(std::move(raised));
                auto& crossed = flag.AddComponent<ZoCheckPointCrossed>();
                crossed.checkPointID = id;
                crossed.animationComponent = armature;
                // Pushed in the order of the ids, so the flag of checkpoint id is at index id - 1.
                flags.push_back(&crossed);
            }
            ball = &stage.engine.CreateObject("Kippo");
            ball->SetTag("Kippo");
            ball->transform().SetPosition({-10, 0, 0});
            ball->AddComponent<platform::Rigidbody2D>();
            ball->AddComponent<platform::CircleCollider2D>();
        });
    }
    // Two frames inside let physics report the entry, and two outside let the contact end, so that
    // a second Pass of the same checkpoint is a new entry.
    void Pass(int checkpoint) {
        ball->transform().SetPosition({10.0f * checkpoint, 0, 0});
        stage.session.Frames(2);
        ball->transform().SetPosition({-10, 0, 0});
        stage.session.Frames(2);
    }
    std::string_view FlagShows(int checkpoint) {
        return flags[static_cast<size_t>(checkpoint - 1)]->animationComponent->currentAnimation();
    }

    testing::LevelStage stage;
    std::vector<ZoCheckPointCrossed*> flags;
    GameObject* ball = nullptr;
};

TEST_F(CheckPointTest, OnlyAHigherCheckpointCountsAndRaisesItsFlag) {
    struct Case {
        const char* why;
        std::vector<int> passed;
        int cleared;
        int events;
        std::vector<bool> raised;
    };
    // From 1 straight to 3: 1 is above 0 and 3 is above 1, so two events go out and flag 2 stays
    // down. Walking back from 2 to 1 sends one, since 1 is not above the stored 2.
    const Case cases[] = {
        {"in order", {1, 2}, 2, 2, {true, true, false}},
        {"walking back from 2 to 1", {2, 1}, 2, 1, {false, true, false}},
        {"the same one twice", {1, 1}, 1, 1, {true, false, false}},
        {"from 1 straight to 3", {1, 3}, 3, 2, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DataCentre::clearedCheckPoints = 0;
        for (ZoCheckPointCrossed* flag : flags) {
            flag->isPlayed = false;
            flag->animationComponent->Stop();
        }
        stage.recorder->Clear();
        for (int checkpoint : c.passed) Pass(checkpoint);
        EXPECT_EQ(DataCentre::clearedCheckPoints, c.cleared);
        EXPECT_EQ(stage.recorder->Count("LevelCheckPointCrossed"), c.events);
        for (int id = 1; id <= 3; ++id) EXPECT_EQ(flags[static_cast<size_t>(id - 1)]->isPlayed, c.raised[id - 1]) << id;
    }
}

TEST_F(CheckPointTest, AFlagRisesThenStaysRaisedThroughARevive) {
    Pass(1);
    ASSERT_EQ(stage.recorder->Count("LevelCheckPointCrossed"), 1);
    double crossed = stage.recorder->heard.back().time;
    // The switch to clip "3" comes kRaisedLead before clip "2" ends: 0.5 - 0.05 = 0.45 s after the
    // crossing.
    double raised = crossed + kRaiseSeconds - ZoCheckPointCrossed::kRaisedLead;
    EXPECT_EQ(FlagShows(1), "2");
    // Stops at most 0.02 s before the switch, so the 0.04 s step below is sure to go past it.
    stage.session.RunUntil([&] { return stage.session.GameTime() >= raised - 0.02; }, 1);
    EXPECT_EQ(FlagShows(1), "2");
    stage.session.Step(0.04);
    EXPECT_EQ(FlagShows(1), "3") << "0.05 s before the raise ends";

    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive");
    // Checkpoint 1 is already stored, so this entry must not start the raise again.
    Pass(1);
    stage.session.Step(1);
    EXPECT_EQ(FlagShows(1), "3");
    EXPECT_EQ(FlagShows(2), "") << "other checkpoints' flags ignore the event";
}

TEST_F(CheckPointTest, OnlyABallSetsACheckpoint) {
    ball->SetTag("Enemy");
    Pass(1);
    EXPECT_EQ(DataCentre::clearedCheckPoints, 0);
    EXPECT_EQ(stage.recorder->Count("LevelCheckPointCrossed"), 0);
}

}  // namespace
}  // namespace kippo::game
