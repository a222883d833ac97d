/*
 * Checks the background layers that move with a target, a ball or the camera, and the cloud
 * texture that drifts by itself. Small stages build a layer with round numbers, a helper moves the
 * driver and runs one frame, and the layer's new position is compared with a sum that can be done
 * by hand. The ring and the limited layer respond to how far their target moved in a step, so most
 * of their checks look at differences between steps. The camera layer is instead tied to the
 * camera's aim in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/camera/BGParallexLimited.hpp"
#include "game/camera/CameraSmoothFollow.hpp"
#include "game/camera/ParralaxScrolling.hpp"
#include "game/camera/UITextureParallex.hpp"
#include "game/camera/ZoBGParallex.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

constexpr float kSpacing = ZoBGParallex::kTileSpacing;

// Moves `driver` by `dx` along x and runs exactly one frame, with its one physics step.
void StepWithMoved(testing::GameStage& game, GameObject& driver, float dx) {
    // The move comes before the frame, so the layer's next physics step sees the whole of dx as
    // one step's travel.
    driver.transform().SetLocalPosition(driver.transform().localPosition() + glm::vec3(dx, 0, 0));
    game.session.Frames(1);
}

// A ring of four tiles 12.7 apart, driven by a target moved by hand between physics steps.
struct RingStage {
    explicit RingStage(float offSet = 0.05f, bool inverse = false) {
        game.engine.BuildBatch([&] {
            target = &game.engine.CreateObject("Target");
            GameObject& layer = game.engine.CreateObject("Layer");
            ring = &layer.AddComponent<ZoBGParallex>();
            for (int i = 0; i < 4; ++i) {
                GameObject& tile = game.engine.CreateObject("Tile " + std::to_string(i), &layer);
                // The tiles start at -19.05, -6.35, 6.35 and 19.05, evenly spread about zero. The
                // outer ones are 6.35 inside the limits of 25.4 either way.
                tile.transform().SetLocalPosition({-19.05f + kSpacing * static_cast<float>(i), 2, 0});
                ring->AllParallexObjects.emplace_back(tile);
            }
            ring->InverseParallex = inverse;
            ring->Speed = 1;
            // With Speed 1 and this factor the tiles shift by 0.5 in every step that counts,
            // however far the target moved: a move of 0.06 and, with no dead zone, one of 0.01
            // give the same shift.
            ring->MoveFactor = 0.5f;
            ring->OffSet = offSet;
            ring->offSetResetTimmer = 1;
            ring->Limits = {-25.4f, 25.4f};
            ring->TargetPoint = target;
        });
    }
    float TileX(int i) const { return ring->AllParallexObjects[static_cast<size_t>(i)]->transform().localPosition().x; }
    void StepWithTargetMoved(float dx) { StepWithMoved(game, *target, dx); }

    testing::SaveSandbox save;
    testing::GameStage game;
    GameObject* target = nullptr;
    ZoBGParallex* ring = nullptr;
};

TEST(ZoBGParallex, StepsEveryTileOnlyWhenTheTargetMovesFartherThanTheDeadZone) {
    struct Case {
        const char* what;
        float dx;
        bool inverse;
        float expectedShift;
    };
    const Case cases[] = {
        {"right by more than the dead zone", 0.06f, false, 0.5f},
        {"right by exactly the dead zone", 0.05f, false, 0},
        {"left by more than the dead zone", -0.06f, false, -0.5f},
        {"right, mirrored", 0.06f, true, -0.5f},
    };
    for (const Case& c : cases) {
        RingStage s(0.05f, c.inverse);
        s.game.session.Frames(1);  // the target's last x is known
        std::vector<float> before{s.TileX(0), s.TileX(1), s.TileX(2), s.TileX(3)};
        s.StepWithTargetMoved(c.dx);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(s.TileX(i) - before[static_cast<size_t>(i)], c.expectedShift, 1e-4) << c.what;
        EXPECT_EQ(s.ring->AllParallexObjects[0]->transform().localPosition().y, 2) << c.what;
    }
}

TEST(ZoBGParallex, ATileLeavingTheLimitsGoesRoundToTheOtherEndAndTheIndicesWrap) {
    // The dead zone is zero, so every move of 0.1 counts and shifts the tiles by half a unit.
    RingStage s(0.0f, true);  // a target moving right carries the tiles left
    s.game.session.Frames(1);
    // 6.35 units of travel: tile 0 reaches the left limit and goes 12.7 right of tile 3.
    for (int step = 0; step < 13; ++step) s.StepWithTargetMoved(0.1f);
    // Thirteen steps are 6.5 units. Tile 0 is at -25.05 after twelve and passes the limit of -25.4
    // with the thirteenth, while tile 1 is still far inside, so just one tile has gone round.
    EXPECT_NEAR(s.TileX(0), s.TileX(3) + kSpacing, 1e-3);
    EXPECT_EQ(s.ring->indexLeft, 1);
    EXPECT_EQ(s.ring->indexRight, 0);
    // Three more tiles go round: the left index wraps back to 0 and the ring is in its old order.
    for (int step = 0; step < 3 * 26; ++step) s.StepWithTargetMoved(0.1f);
    // The 91 steps so far make 45.5 units. The fourth tile goes round at 6.35 + 3 * 12.7 = 44.45
    // and a fifth would need 57.15, so the left index has gone 1, 2, 3 and back to 0.
    EXPECT_EQ(s.ring->indexLeft, 0);
    EXPECT_EQ(s.ring->indexRight, 3);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(s.TileX(i) - s.TileX(i - 1), kSpacing, 1e-3) << i;

    // Back the other way, the rightmost goes round to the left end and the right index wraps below 0.
    for (int step = 0; step < 26; ++step) s.StepWithTargetMoved(-0.1f);
    // These 13 units carry tile 3 from 24.35 past the right limit, but tile 2 only from 11.65 to
    // 24.65, so a single tile goes round. The right index steps from 3 to 2 and the left one from
    // 0 back to 3.
    EXPECT_EQ(s.ring->indexRight, 2);
    EXPECT_EQ(s.ring->indexLeft, 3);
    EXPECT_NEAR(s.TileX(3), s.TileX(0) - kSpacing, 1e-3);
}

TEST(ZoBGParallex, HoldingAMoveControlDropsTheDeadZoneAndReleasingLetsItClimbBack) {
    RingStage s(0.05f);
    s.game.Trigger(EnumUtil::INPUT_EVENT, "RightPressed");
    s.game.session.Step(0.9);
    EXPECT_FLOAT_EQ(s.ring->OffSet, 0.05f) << "not yet held long enough";
    // The control has now been held for 1.1 seconds against a timer of 1, while the earlier check
    // came at 0.9.
    s.game.session.Step(0.2);
    EXPECT_EQ(s.ring->OffSet, 0) << "held past the timer";
    // Now a crawl far inside the old dead zone moves the layer.
    float before = s.TileX(0);
    s.StepWithTargetMoved(0.01f);
    EXPECT_NEAR(s.TileX(0) - before, 0.5f, 1e-4);

    s.game.Trigger(EnumUtil::INPUT_EVENT, "RightReleased");
    s.game.session.Step(0.25);
    EXPECT_NEAR(s.ring->OffSet, 0.025f, 0.002f) << "0.1 a second";
    // At 0.1 a second this would climb to 0.125 if nothing stopped it, so the check shows that the
    // value is held at 0.05.
    s.game.session.Step(1);
    EXPECT_FLOAT_EQ(s.ring->OffSet, 0.05f) << "never past the designer's value";

    // Released before the timer ran out: the reset never comes.
    s.game.Trigger(EnumUtil::INPUT_EVENT, "LeftPressed");
    s.game.session.Step(0.5);
    s.game.Trigger(EnumUtil::INPUT_EVENT, "LeftReleased");
    // The press is now 1.5 seconds old, past the timer of 1. Had the release not cancelled the
    // countdown, the dead zone would have dropped in the meantime.
    s.game.session.Step(1);
    EXPECT_FLOAT_EQ(s.ring->OffSet, 0.05f);
}

TEST(ZoBGParallex, LeavesTheBusAsItFoundIt) {
    RingStage s;
    // The bus has other listeners too, so only the difference means something. The count is taken
    // while the ring is active, and switching it off is enough to release its four; it need not be
    // destroyed.
    int before = s.game.bus().TotalListenerCount();
    s.ring->gameObject().SetActive(false);
    EXPECT_EQ(s.game.bus().TotalListenerCount(), before - 4);
}

// A limited layer between 0 and 3 with a speed limit of 0.2 a step, and a ball moved by hand.
struct LimitedStage {
    LimitedStage() {
        game.engine.BuildBatch([&] {
            ball = &game.engine.CreateObject("Kippo");
            ball->SetTag("Kippo");
            layer = &game.engine.CreateObject("Layer").AddComponent<BGParallexLimited>();
            layer->Speed = 0.2f;
            layer->LimitPoint = {0, 3};
        });
        // Nothing here sets TargetPoint. The event comes after the batch, when ball and layer both
        // exist, and the tests then expect the layer to have found the ball by itself.
        game.Trigger(EnumUtil::LEVEL_EVENT, "LevelStart");
    }
    float X() const { return layer->transform().localPosition().x; }
    void StepWithBallMoved(float dx) { StepWithMoved(game, *ball, dx); }
    testing::SaveSandbox save;
    testing::GameStage game;
    GameObject* ball = nullptr;
    BGParallexLimited* layer = nullptr;
};

TEST(BGParallexLimited, FollowsTheBallWithinItsRangeAndItsSpeedLimit) {
    LimitedStage s;
    ASSERT_EQ(s.layer->TargetPoint.Get(), s.ball);
    s.StepWithBallMoved(0.1f);
    EXPECT_NEAR(s.X(), 0.1f, 1e-5) << "one to one";
    // A move of 1 is cut to the speed limit, so the layer goes from 0.1 to 0.1 + 0.2 = 0.3.
    s.StepWithBallMoved(1.0f);
    EXPECT_NEAR(s.X(), 0.3f, 1e-5) << "no more than Speed a step";
    // Forty steps at the limit would carry the layer 8 units, far past its range, while the ball
    // itself travels 20.
    for (int i = 0; i < 40; ++i) s.StepWithBallMoved(0.5f);
    EXPECT_FLOAT_EQ(s.X(), 3) << "stops at the right end however far the ball goes";
    // The layer answers to the ball's movement and not to its place. Otherwise the ball would
    // first have to come all the way back into range before the layer stirred.
    s.StepWithBallMoved(-0.1f);
    EXPECT_NEAR(s.X(), 2.9f, 1e-5) << "and comes back as soon as the ball does";
    s.game.session.Frames(5);
    EXPECT_NEAR(s.X(), 2.9f, 1e-5) << "a ball at rest leaves it still";
}

TEST(BGParallexLimited, WithoutABallAtLevelStartTheLayerStaysStill) {
    LimitedStage s;
    // The target found at the first start is cleared, so any target the layer has later must come
    // from the second LevelStart, when there is no ball left.
    s.layer->TargetPoint = {};
    s.game.engine.Destroy(*s.ball);
    s.game.session.Frames(1);
    s.game.Trigger(EnumUtil::LEVEL_EVENT, "LevelStart");
    s.game.session.Frames(10);
    EXPECT_EQ(s.X(), 0);
}

TEST(ParralaxScrolling, TheLayerIsAFixedMultipleOfTheCameraAim) {
    // A scene with the simple follow, and one whose camera is moved by the rig (the level).
    for (bool withRig : {false, true}) {
        testing::GameStage game;
        GameObject* ball = nullptr;
        ParralaxScrolling* layer = nullptr;
        platform::CameraRig* rig = nullptr;
        CameraSmoothFollow* follow = nullptr;
        game.engine.BuildBatch([&] {
            ball = &game.engine.CreateObject("Ball");
            GameObject& camera = game.engine.CreateObject("Camera");
            if (withRig) {
                camera.AddComponent<platform::Camera>();
                rig = &camera.AddComponent<platform::CameraRig>();
                rig->AddTarget(*ball, 1, 1, 0, {5, 0});
            } else {
                follow = &camera.AddComponent<CameraSmoothFollow>();
                follow->target = ball;
                // The ball gets no farther than 0.2 * 89 = 17.8, so these limits never hold the
                // follow back.
                follow->MaxLeftPos = -100;
                follow->MaxRightPos = 100;
            }
            GameObject& object = game.engine.CreateObject("Layer");
            object.transform().SetPosition({0, 3, 1});
            layer = &object.AddComponent<ParralaxScrolling>();
            layer->ParallaxScale = 0.5f;
            layer->xOffset = 2;
        });
        for (int frame = 0; frame < 90; ++frame) {
            ball->transform().SetPosition({0.2f * static_cast<float>(frame), 0, 0});
            game.session.Frames(1);
            float aim = withRig ? rig->aim().x : follow->targetPos.x;
            // An aim of 10 puts the layer at 10 * 0.5 + 2 = 7. Using this frame's aim means the
            // layer must be updated after the camera; with the previous frame's aim it would lag
            // and fail here.
            ASSERT_FLOAT_EQ(layer->transform().position().x, aim * 0.5f + 2) << "frame " << frame << " rig " << withRig;
        }
        // To pass 5 the aim must have passed 6, so the equality above was not just checked on a
        // camera standing still.
        EXPECT_GT(layer->transform().position().x, 5) << "it went somewhere";
        EXPECT_EQ(layer->transform().position().y, 3);
        EXPECT_EQ(layer->transform().position().z, 1);
    }
}

TEST(UITextureParallex, DriftsLeftAndJumpsBackAfterItsOwnWidth) {
    testing::GameStage game;
    GameObject* texture = nullptr;
    GameObject* clone = nullptr;
    game.engine.BuildBatch([&] {
        GameObject& canvas = game.engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        texture = &game.engine.CreateObject("Clouds", &canvas);
        texture->AddComponent<platform::UiRect>().size = {3, 1};
        texture->transform().SetLocalPosition({10, 4, 0});
        clone = &game.engine.CreateObject("Clouds clone", &canvas);
        clone->AddComponent<platform::UiRect>().size = {3, 1};
        clone->transform().SetLocalPosition({13, 4, 0});
        auto& drift = texture->AddComponent<UITextureParallex>();
        drift.ParallaxSpeed = 10;
        // The clone has no drift of its own: the texture's component moves both. It starts one
        // width to the right, at 10 + 3 = 13, so the two join without a gap.
        drift._clone = clone;
    });
    game.session.Step(1);
    EXPECT_NEAR(texture->transform().localPosition().x, 9, 0.02) << "1 unit a second";
    EXPECT_NEAR(clone->transform().localPosition().x, 12, 0.02);
    // The travel is now 3.1 units against a width of 3. The texture jumps back from about 7 to 10
    // and drifts on to about 9.9; without the jump it would be near 6.9.
    game.session.Step(2.1);
    // Past its width the texture went back to its start and the clone next to it.
    float x = texture->transform().localPosition().x;
    EXPECT_GT(x, 9.7f);
    EXPECT_NEAR(clone->transform().localPosition().x - x, 3, 1e-4);
    EXPECT_EQ(texture->transform().localPosition().y, 4);
}

}  // namespace
}  // namespace kippo::game
