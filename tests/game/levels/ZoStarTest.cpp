/*
 * Rolls a body through a star's trigger box and checks who can collect it, how often, and when the
 * star goes. The fixture builds the star at the origin and switches gravity off, so a body keeps
 * its line. Each test then starts a tagged body and reads the recorder's event count, the star's
 * collider and the burst effect.
 */
#include <gtest/gtest.h>

#include "game/core/ZoEventEmmiter.hpp"
#include "game/levels/ZoStar.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/LevelStage.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

class ZoStarTest : public ::testing::Test {
protected:
    // A star at the origin as levels hold it, and a body rolling through it from the left.
    ZoStarTest() {
        stage.physics.SetGravity({0, 0});
        stage.engine.templates().Register("Effects/StarBurst", [](GameObject&) {});
        stage.engine.BuildBatch([&] {
            star = &stage.engine.CreateObject("Star");
            auto& box = star->AddComponent<platform::BoxCollider2D>();
            box.SetSize({0.8f, 0.8f});
            box.SetTrigger(true);
            auto& emitter = star->AddComponent<ZoEventEmmiter>();
            emitter.eventType = EnumUtil::PLAYER_EVENT;
            emitter.eventName = "CollectedStar";
            emitter.PlayerTags.assign(DataCentre::Balls.begin(), DataCentre::Balls.end());
            star->AddComponent<ZoStar>().particleEffect = "Effects/StarBurst";
        });
    }
    platform::Rigidbody2D& Roll(const std::string& tag) { return stage.Roll(tag, {-3, 0}, {6, 0}); }
    testing::LevelStage stage;
    GameObject* star = nullptr;
};

TEST_F(ZoStarTest, ABallCollectsTheStarOnceAndItIsGoneSoonAfter) {
    // The handle turns false once the star is destroyed; the raw pointer `star` could not tell.
    platform::Handle<GameObject> handle(star);
    platform::Rigidbody2D& ball = Roll("Flash");
    ASSERT_TRUE(stage.session.RunUntil([&] { return stage.recorder->Count("CollectedStar") > 0; }, 1));
    EXPECT_EQ(star->GetComponent<platform::BoxCollider2D>(), nullptr) << "its box went at once";
    EXPECT_TRUE(handle) << "the star itself stays a moment";
    GameObject* burst = stage.engine.Find("StarBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform().position().x, 0, 1e-5);

    // Back and forth through where it was, within its last 0.1 s.
    ball.SetVelocity({-30, 0});
    // Three frames of 1/60 s at 30 units a second carry the ball 1.5 units, and the six frames
    // together make up the star's last 0.1 s.
    stage.session.Frames(3);
    ball.SetVelocity({30, 0});
    stage.session.Frames(3);
    EXPECT_EQ(stage.recorder->Count("CollectedStar"), 1);
    EXPECT_FALSE(handle) << "destroyed 0.1 s after the collection";
}

TEST_F(ZoStarTest, SomethingThatIsNotABallPassesThrough) {
    Roll("Enemy");
    // 1.5 s at 6 units a second takes the body from -3 to 6, well past the star.
    stage.session.Step(1.5);
    EXPECT_EQ(stage.recorder->Count("CollectedStar"), 0);
    EXPECT_EQ(star->GetComponent<platform::BoxCollider2D>()->shapeCount(), 1);
    EXPECT_EQ(stage.engine.Find("StarBurst"), nullptr);
}

}  // namespace
}  // namespace kippo::game
