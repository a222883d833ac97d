/*
 * Checks the level camera by building it with the level's own builder, adding balls by hand,
 * triggering level and input events, and reading the rig back after stepping the game. The manager
 * decides what the rig targets; the rig's centre and the camera's view height show the result.
 * CameraLead is tried without an engine, as a function of velocity and time. Several tests stop
 * just short of a delay and then cross it, which pins the delay from both sides. The rest cover
 * the follow range, the simple follow, and the trigger zones that take the camera over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/LevelCamera.hpp"
#include "game/camera/CameraBoundries.hpp"
#include "game/camera/CameraLead.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/camera/CameraSmoothFollow.hpp"
#include "game/camera/CenematicPlayer.hpp"
#include "game/camera/ZoChangeCameraTarget.hpp"
#include "game/state/PlayerOptions.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "support/EventProbe.hpp"
#include "support/GameStage.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::game {
namespace {

using testing::EventProbe;

// The level camera as the level scene builds it, and balls made by hand.
struct CameraStage {
    CameraStage() {
        game.engine.BuildBatch([&] { camera = &content::BuildLevelCamera(game.engine); });
        rig = camera->mainCamera.Get();
    }

    // A ball the way the templates tag it, floating where it is put; it wakes triggers it enters.
    platform::GameObject& Ball(const std::string& name, glm::vec2 at) {
        // The object is made inside the lambda, so its address is carried out through this
        // pointer, which is set by the time the batch returns.
        platform::GameObject* ball = nullptr;
        game.engine.BuildBatch([&] {
            ball = &game.engine.CreateObject(name);
            ball->SetTag(name);
            ball->transform().SetPosition({at, 0});
            // Without gravity a ball moves only by the velocity or position a test gives it, so
            // the expected camera places are plain sums.
            ball->AddComponent<platform::Rigidbody2D>().SetGravityScale(0);
            ball->AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
        });
        return *ball;
    }
    // An empty list has no front to read, so that case is answered with null before front() is
    // called.
    platform::GameObject* Followed() const {
        return rig->targets().empty() ? nullptr : rig->targets().front().object.Get();
    }
    void Level(const char* event) { game.Trigger(EnumUtil::LEVEL_EVENT, event); }

    // Members are built in this order and destroyed in reverse, so the save sandbox exists before
    // the game and outlasts it. The two pointers below own nothing; they point at objects held by
    // the engine in game.
    testing::SaveSandbox save;
    testing::GameStage game;
    CameraManager* camera = nullptr;
    platform::CameraRig* rig = nullptr;
};

TEST(CameraManager, FollowsTheBallFiveUnitsAheadAndLetsGoWhenTheLevelEnds) {
    CameraStage s;
    platform::GameObject& ball = s.Ball("Kippo", {3, 1});
    s.Level("LevelStart");
    ASSERT_EQ(s.rig->targets().size(), 1u);
    EXPECT_EQ(s.Followed(), &ball);
    EXPECT_EQ(s.rig->targets().front().offset, glm::vec2(5, 0));
    // Two seconds let the pan settle: the ball's x of 3 plus the lead of 5 gives 8, and y stays at
    // the ball's 1 because the offset has no height.
    s.game.session.Step(2);
    EXPECT_NEAR(s.rig->centre().x, 8, 1e-3);
    EXPECT_NEAR(s.rig->centre().y, 1, 1e-3);

    for (const char* end : {"LevelComplete", "LevelFailed"}) {
        // The level is started again before each ending so that there is a target to lose.
        // Otherwise the second pass would find the list already emptied by the first.
        s.Level("LevelStart");
        s.Level(end);
        EXPECT_TRUE(s.rig->targets().empty()) << end;
    }
}

// The revived ball is shown at once: the camera cuts to it on the next frame, and follows it
// half a second after the revive without a pan, since it is already there.
TEST(CameraManager, CutsToTheRevivedBallAtOnceAndFollowsItHalfASecondLater) {
    CameraStage s;
    platform::GameObject& ball = s.Ball("Kippo", {0, 0});
    s.Level("LevelStart");
    // A second at 25 is fast enough to push out the lead and widen the view, so the checks after
    // the revive also show that both went back to rest.
    ball.GetComponent<platform::Rigidbody2D>()->SetVelocity({25, 0});  // lost at full speed
    s.game.session.Step(1);
    s.Level("LevelFailed");
    ball.GetComponent<platform::Rigidbody2D>()->SetVelocity({0, 0});
    ball.transform().SetPosition({-20, 1, 0});  // made again at its checkpoint
    s.Level("LevelRevive");
    // One frame has to be enough, and the comparison is exact: -20 plus the lead of 5 is -15. An
    // eased move would still be on its way from the place where the ball was lost.
    s.game.session.Frames(1);
    EXPECT_EQ(s.rig->centre(), glm::vec2(-15, 1)) << "at the checkpoint, with the usual lead";
    EXPECT_EQ(s.camera->gameObject().GetComponent<platform::Camera>()->viewHeight, 10) << "and the usual view";
    // Half a second is 30 frames. One has already run, so this stops at 28.5, just before the
    // follow is due, and the two frames further down reach 30.5, just after it.
    s.game.session.Step(0.5 - 2.5 / 60);
    EXPECT_TRUE(s.rig->targets().empty());
    EXPECT_EQ(s.rig->centre(), glm::vec2(-15, 1)) << "it stays there meanwhile";
    s.game.session.Frames(2);
    EXPECT_EQ(s.Followed(), &ball);
    // Each frame is checked, not just the last, so a camera that drifted off and came back would
    // be caught too.
    for (int frame = 0; frame < 30; ++frame) {
        s.game.session.Frames(1);
        ASSERT_NEAR(s.rig->centre().x, -15, 1e-3) << "no pan";
    }
}

// What the ball's velocity asks of the camera once it has settled.
TEST(CameraLead, LooksAheadInTheDirectionOfTravelAsTheBallSpeedsUp) {
    struct Row {
        const char* what;
        glm::vec2 velocity;
        float aheadAtLeast, aheadAtMost;  // the lead along x
        bool widens, looksUp;
    };
    const CameraLead lead;
    for (const Row& row :
         {Row{"standing", {0, 0}, 5, 5, false, false},
          Row{"a roll either way keeps the usual lead", {7, 0}, 5, 5, false, false},
          Row{"rolling back at a roll", {-7, 0}, 5, 5, false, false}, Row{"a plain jump", {7, 15}, 5, 5, false, false},
          Row{"a fast run", {12, 0}, 7.5f, 10, true, false},
          Row{"a dash: as far as the view allows", {24, 0}, 9, 9.6f, true, false},
          Row{"a fast run to the left looks left", {-14, 0}, -9.6f, -1, true, false},
          Row{"a spring throws it up", {6, 27}, 5, 5, true, true}}) {
        // The goal depends only on the velocity passed in. The lead is const and is not stepped
        // here, so the rows cannot influence one another.
        glm::vec2 goal = lead.GoalOffset(row.velocity);
        // Where both bounds are 5 the two checks together demand exactly 5, so the slow rows and
        // the two upward ones allow no extra lead at all.
        EXPECT_GE(goal.x, row.aheadAtLeast) << row.what;
        EXPECT_LE(goal.x, row.aheadAtMost) << row.what;
        // Comparing two booleans tests the false rows as well: a roll at 7 must leave the scale at
        // 1 or below, while a run at 12 must raise it above 1.
        EXPECT_EQ(lead.GoalViewScale(row.velocity) > 1, row.widens) << row.what;
        EXPECT_LE(lead.GoalViewScale(row.velocity), lead.tuning().maxZoom) << row.what;
        // The jump at 15 upwards must not lift the view and the spring at 27 must, so the change
        // comes somewhere between the two.
        EXPECT_EQ(goal.y > 0, row.looksUp) << row.what;
    }
}

// Speeding up, turning round at full speed and slowing down: the lead and the view move
// smoothly (no step larger than a fast pan's, no overshoot) and come back exactly to rest.
TEST(CameraLead, EasesOutAndBackWithoutSnappingOrOvershooting) {
    CameraLead lead;
    const double frame = 1.0 / 60;
    glm::vec2 last = lead.offset();
    float largestStep = 0;
    auto run = [&](glm::vec2 velocity, double seconds) {
        // Adding up 1/60 can end a hair below the requested time and cause one step too many; the
        // small margin prevents it. A call lasting one frame makes exactly one step.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            lead.Step(velocity, frame);
            // The previous offset and the largest step outlive each call, so the jump from one run
            // to the next, such as the sudden turn round, is measured as well.
            largestStep = std::max(largestStep, glm::length(lead.offset() - last));
            last = lead.offset();
        }
    };
    run({20, 0}, 0.5);
    EXPECT_GT(lead.offset().x, 7) << "most of the way out within half a second";
    run({20, 0}, 2.5);
    EXPECT_NEAR(lead.offset().x, lead.GoalOffset({20, 0}).x, 0.05f);
    EXPECT_NEAR(lead.viewScale(), lead.GoalViewScale({20, 0}), 0.01f);
    float right = lead.offset().x;
    float lowest = right;
    // Three seconds are run one frame at a time so that the lowest point is sampled after every
    // step. A swing past the goal that later recovered would not show in the final offset.
    for (int frames = 0; frames < 180; ++frames) {
        run({-20, 0}, frame);
        lowest = std::min(lowest, lead.offset().x);
    }
    EXPECT_NEAR(lead.offset().x, lead.GoalOffset({-20, 0}).x, 0.05f) << "it turned round";
    EXPECT_GE(lowest, lead.GoalOffset({-20, 0}).x - 0.05f) << "without swinging past";
    run({0, 0}, 6);
    EXPECT_NEAR(lead.offset().x, 5, 0.01f);
    EXPECT_NEAR(lead.viewScale(), 1, 1e-3f);
    EXPECT_LT(largestStep, 0.5f) << "no frame jumps: under 30 m/s of pan";
    // A single step moves the lead off its rest values first, so that Reset has something to undo.
    // The checks are exact, since a reset sets the values and does not ease towards them.
    lead.Step({20, 0}, frame);
    lead.Reset();
    EXPECT_EQ(lead.offset(), glm::vec2(5, 0));
    EXPECT_EQ(lead.viewScale(), 1);
}

// The level camera after a fast ball: it looks further ahead and wider with the ball still on
// screen, and settles back to the usual lead and view once the ball rolls slowly again.
TEST(CameraManager, LooksFurtherAheadAndWiderWhileTheBallIsFastAndSettlesBack) {
    CameraStage s;
    platform::GameObject& ball = s.Ball("Dodido", {0, 1});
    s.Level("LevelStart");
    auto* body = ball.GetComponent<platform::Rigidbody2D>();
    auto* camera = s.camera->gameObject().GetComponent<platform::Camera>();
    body->SetVelocity({20, 0});
    for (int frame = 0; frame < 120; ++frame) {
        s.game.session.Frames(1);
        // The view height changes from frame to frame, so half the screen width is worked out
        // again each time. The ball's radius is 0.5, so keeping its centre a full unit inside
        // leaves at least half a unit between its edge and the side of the screen.
        float half = 0.5f * camera->viewHeight * platform::Camera::kReferenceAspect;
        ASSERT_LT(std::abs(ball.transform().position().x - s.rig->centre().x), half - 1) << "the ball stays on screen";
    }
    EXPECT_GT(s.rig->targets().front().offset.x, 8);
    EXPECT_GT(camera->viewHeight, 12);
    // A speed of 3 is below the roll of 7 that keeps the usual lead, so the goals are again 5
    // ahead and a view height of 10.
    body->SetVelocity({3, 0});
    s.game.session.Step(5);
    EXPECT_NEAR(s.rig->targets().front().offset.x, 5, 0.01);
    EXPECT_NEAR(camera->viewHeight, 10, 0.01);
    // The ball is still rolling at 3 a second, so the centre trails behind it; 0.6 allows for a
    // lag of 0.2 seconds.
    EXPECT_NEAR(s.rig->centre().x, ball.transform().position().x + 5, 0.6f)
        << "at the usual lead, for the trailing ease";
}

TEST(CameraManager, ABallSwitchFollowsTheNewBallOnlyInNormalLevels) {
    for (EnumUtil::LevelType kind : {EnumUtil::NORMAL, EnumUtil::TIME_ATTACK, EnumUtil::FINAL_STAGE}) {
        CameraStage s;
        // The level type is static, shared by all stages, so every round sets its own value before
        // the level starts.
        DataCentre::LevelType = kind;
        platform::GameObject& old = s.Ball("Kippo", {0, 0});
        s.Level("LevelStart");
        s.game.engine.Destroy(old);
        s.game.session.Frames(1);
        platform::GameObject& next = s.Ball("Flash", {1, 0});
        s.game.Trigger(EnumUtil::INPUT_EVENT, "SwitchBall");
        if (kind != EnumUtil::NORMAL) {
            // A full second is well past the 0.3 that a normal level waits, so a delayed follow of
            // the new ball would have shown up by now.
            s.game.session.Step(1);
            EXPECT_TRUE(s.rig->targets().empty()) << kind << ": the old ball's target is simply gone";
            continue;
        }
        EXPECT_TRUE(s.rig->targets().empty()) << "dropped at once";
        // The wait of 0.3 seconds is 18 frames. This stops at 16.5 with no target yet, and two
        // more frames pass the mark at 18.5.
        s.game.session.Step(0.3 - 1.5 / 60);
        EXPECT_TRUE(s.rig->targets().empty());
        s.game.session.Frames(2);
        EXPECT_EQ(s.Followed(), &next);
    }
}

TEST(CameraManager, WithTwoBallsTheFirstInTheRosterIsFollowed) {
    CameraStage s;
    // Dodido is made first on purpose: if creation order decided, it would be the one followed
    // instead of Kippo.
    s.Ball("Dodido", {0, 0});
    platform::GameObject& kippo = s.Ball("Kippo", {4, 0});
    s.camera->SetTarget();
    EXPECT_EQ(s.Followed(), &kippo);
    s.camera->ShakeCamera();
    EXPECT_TRUE(s.camera->shake->shaking());
}

// A player who asked for less motion: bumps and blasts leave the camera exactly still, and a
// cinematic plays gently (smooth eases, no zoom) on its usual timing.
TEST(CameraManager, ReduceMotionKeepsTheCameraStillAndCinematicsGentle) {
    CameraStage s;
    s.game.engine.Service<PlayerOptions>().SetReduceMotion(true);
    s.camera->ShakeCamera();
    EXPECT_FALSE(s.camera->shake->shaking());
    // Sampling 0.1 seconds ahead, where a running shake would have moved the view, checks the
    // offset itself and not just the flag.
    platform::CameraShake::Offset offset = s.camera->shake->Sample(s.game.engine.time().time + 0.1);
    EXPECT_EQ(offset.position, glm::vec2(0));
    EXPECT_EQ(offset.roll, 0);

    CenematicPlayer* player = nullptr;
    s.game.engine.BuildBatch([&] {
        platform::GameObject& mark = s.game.engine.CreateObject("Mark");
        player = &content::BuildCinematicZone(s.game.engine, {10, 0}, {2, 4}, {{&mark, 0.5, 0.5, 1.5f}}, 0.5);
    });
    // The ball appears at the centre of the zone, so it sets the zone off without having to move.
    s.Ball("Kippo", {10, 0});
    s.game.session.Frames(2);
    ASSERT_TRUE(player->cenmatics->isActiveAndEnabled());
    EXPECT_TRUE(player->cenmatics->gentle);

    s.game.engine.Service<PlayerOptions>().SetReduceMotion(false);
    s.camera->ShakeCamera();
    EXPECT_TRUE(s.camera->shake->shaking()) << "shakes come back with the option off";
}

TEST(CameraBoundries, TheRigFollowsExactlyWithinTheRange) {
    struct Row {
        const char* what;
        float x;
        bool following;
    };
    for (const Row& row :
         {Row{"left of the range", 9.99f, false}, Row{"on its left end", 10, true}, Row{"inside", 15, true},
          Row{"on its right end", 20, true}, Row{"right of the range", 20.01f, false}}) {
        // Each row gets a fresh stage, so whether the rig was following in one row cannot carry
        // over into the next. Both ends belong to the range: 10 and 20 follow, 9.99 and 20.01 do
        // not.
        CameraStage s;
        auto* bounds = s.camera->gameObject().GetComponent<CameraBoundries>();
        bounds->MinX = 10;
        bounds->MaxX = 20;
        s.camera->transform().SetPosition({row.x, 0, -10});
        s.game.session.Frames(1);
        EXPECT_EQ(s.rig->following(), row.following) << row.what;
    }
}

TEST(CameraSmoothFollow, EasesAfterItsTargetWithinItsRange) {
    testing::GameStage stage;
    CameraSmoothFollow* follow = nullptr;
    platform::GameObject* target = nullptr;
    stage.engine.BuildBatch([&] {
        target = &stage.engine.CreateObject("Target");
        follow = &stage.engine.CreateObject("MainCamera").AddComponent<CameraSmoothFollow>();
        follow->target = target;
        follow->MaxLeftPos = -5;
        follow->MaxRightPos = 5;
    });
    stage.session.Frames(1);  // on its target: no direction to move in, and no fault
    // Dividing a zero-length direction by its own length would give NaN, which would then spread
    // into every later position.
    EXPECT_FALSE(std::isnan(follow->targetPos.x));
    EXPECT_NEAR(follow->transform().position().y, 0.3f * 0.13f, 1e-5);
    target->transform().SetPosition({40, 2, 0});
    // Eight seconds settle both axes. The target's x of 40 lies far outside the range, so x stops
    // at 5, while y comes to rest at 2 + 0.13 * 12 = 3.56, above the target.
    stage.session.Step(8);
    EXPECT_NEAR(follow->transform().position().x, 5, 1e-3) << "held at the right end";
    // It settles where the pull towards the target makes up for the offset added each frame.
    EXPECT_NEAR(follow->transform().position().y, 2 + 0.13f / (5.0f / 60), 1e-3);
}

TEST(CenematicPlayer, PausesPlayOnceAndResumesWhenTheCameraIsBack) {
    CameraStage s;
    EventProbe probe{{{EnumUtil::GAME_EVENT, "CameraCinematic"}, {EnumUtil::LEVEL_EVENT, "LevelResume"}}};
    CenematicPlayer* player = nullptr;
    platform::GameObject* mark = nullptr;
    s.game.engine.BuildBatch([&] {
        mark = &s.game.engine.CreateObject("Mark");
        mark->transform().SetPosition({30, 5, 0});
        player = &content::BuildCinematicZone(s.game.engine, {10, 0}, {2, 4}, {{mark, 0.5, 0.5, 1.5f}}, 0.5);
    });
    platform::GameObject& cinematicObject = player->cenmatics->gameObject();
    EXPECT_FALSE(cinematicObject.activeSelf());

    platform::GameObject& ball = s.Ball("Aqua", {10, 0});
    s.game.session.Frames(2);
    EXPECT_EQ(probe.heard, std::vector<std::string>{"CameraCinematic"});
    EXPECT_TRUE(cinematicObject.activeSelf());
    EXPECT_EQ(player->gameObject().GetComponent<platform::BoxCollider2D>(), nullptr) << "the zone is spent";

    // Two frames outside let the zone notice that the ball left, so moving it back is a genuine
    // second entry and not a continued stay.
    ball.transform().SetPosition({0, 0, 0});
    s.game.session.Frames(2);
    ball.transform().SetPosition({10, 0, 0});  // back in while the camera is still away
    // The parts add up to 0.5 + 0.5 + 0.5 = 1.5 seconds; the limit of 3 only keeps a cinematic
    // that never ends from hanging the test.
    ASSERT_TRUE(s.game.session.RunUntil([&] { return probe.Count("LevelResume") > 0; }, 3));
    EXPECT_NEAR(s.game.session.GameTime(), 1.5, 0.1) << "ease in, hold, and the way back";
    EXPECT_FALSE(cinematicObject.activeSelf());
    // Another 3 seconds is twice the length of the whole cinematic, so a second playing would have
    // left its events in the probe.
    s.game.session.Step(3);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"CameraCinematic", "LevelResume"})) << "once only";
}

TEST(ZoChangeCameraTarget, TheBossArenaLocksTheCameraAndMakesTheLevelAFinalStage) {
    CameraStage s;
    platform::GameObject* arena = nullptr;
    s.game.engine.BuildBatch([&] {
        arena = &s.game.engine.CreateObject("ArenaCentre");
        content::BuildCameraTargetZone(s.game.engine, {50, 0}, {4, 4}, *s.camera, *arena);
    });
    platform::GameObject& ball = s.Ball("Piranha", {0, 0});
    s.Level("LevelStart");
    // The level starts with the ball outside the zone, so the ball is the target first. A single
    // target afterwards means that the arena replaced it and was not added beside it.
    ball.transform().SetPosition({50, 0, 0});
    s.game.session.Frames(2);
    ASSERT_EQ(s.rig->targets().size(), 1u);
    EXPECT_EQ(s.Followed(), arena);
    EXPECT_EQ(s.rig->targets().front().offset, glm::vec2(0, 0));
    EXPECT_EQ(DataCentre::LevelType, EnumUtil::FINAL_STAGE);

    // The zone has turned the level into a final stage, so this switch must neither drop the
    // target nor follow the ball after the delay.
    s.game.Trigger(EnumUtil::INPUT_EVENT, "SwitchBall");
    s.game.session.Step(1);
    EXPECT_EQ(s.Followed(), arena) << "a switch leaves the arena's camera alone";
}

}  // namespace
}  // namespace kippo::game
