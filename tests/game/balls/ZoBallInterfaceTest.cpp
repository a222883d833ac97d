/*
 * Pins down the behaviour the balls share, mostly with Kippo: when a jump is taken, how steering
 * and the jump's side kick choose a direction, how enemies hurt, which face goes with which event,
 * how boost zones change the forces, and how pausing keeps the speed. Inputs and events change
 * flags or velocity at once, and the next stepped frame turns held directions and a pending jump
 * into movement. lockJump links several of the tests: an accepted jump sets it and a landing
 * clears it. Most tables build a fresh stage for each row, so nothing carries over between rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/balls/ZoBallInterface.hpp"
#include "game/balls/ZoBallSpeedIncreaser.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/ContactRecorder.hpp"
#include "support/BallStage.hpp"

namespace kippo::game {
namespace {

using app::GameSession;
using testing::BallStage;
using testing::Body;
using testing::kRest;

// kRest is the height of a ball resting on the ground, so the 1 added here is the height of the
// block's top.
constexpr glm::vec2 kOnNonJumpable{-10, 1 + kRest};  // on top of the stage's NonJumpable block

// --- the jump request ---

TEST(ZoBallInterfaceTest, AJumpIsTakenOnlyWhileTouchingSomethingSolidWithTheLockClear) {
    // A jump needs two things: a solid contact and a clear lock. The contact may be ground, wall
    // or enemy, but not a trigger. A NonJumpable block still allows the jump; what it withholds is
    // clearing the lock afterwards.
    struct Case {
        const char* what;
        glm::vec2 at;
        int framesBefore;  // after placing the ball, before asking
        const char* held;  // an input to hold, or null
        bool locked;
        bool accepted;
    };
    // The waits of 20 frames let a ball come to rest. The short ones, from 1 to 10, keep an
    // airborne ball from reaching the ground before it is asked to jump.
    const Case cases[] = {
        {"resting on open ground", {0, kRest}, 20, nullptr, false, true},
        {"resting on open ground with the lock set", {0, kRest}, 20, nullptr, true, false},
        {"falling through the air", {0, 6}, 10, nullptr, false, false},
        {"in the air inside a speed zone (a trigger is no ground)", {10, 2}, 1, nullptr, false, false},
        {"resting only on a NonJumpable block", kOnNonJumpable, 20, nullptr, false, true},
        {"in the air, pressed against the wall", {39.49f, 4}, 3, "RightPressed", false, true},
        {"in the air, touching an enemy", {-19.01f, 0.8f}, 1, nullptr, false, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        BallStage fresh;
        ZoBallInterface& ball = fresh.Spawn("Kippo", row.at);
        if (row.held) fresh.Input(row.held);
        fresh.session.Frames(row.framesBefore);
        // Set after the settling frames, because landing on open ground would clear it again.
        ball.lockJump = row.locked;
        float vyBefore = Body(ball).velocity().y;

        fresh.Input("Jump");
        EXPECT_EQ(ball.jump, row.accepted);
        // An accepted jump sets the lock and a refused one leaves it as it was, so the lock is set
        // afterwards if either holds.
        EXPECT_EQ(ball.lockJump, row.locked || row.accepted);
        EXPECT_EQ(fresh.JumpSounds(), row.accepted ? 1 : 0);
        fresh.session.Frames(1);
        // The request lasts for one step: the frame that applies the impulse also clears the flag,
        // and a refused request never set it.
        EXPECT_FALSE(ball.jump);
        float rise = Body(ball).velocity().y - vyBefore;
        if (row.accepted) {
            // Gravity and contact take a little of the impulse during the step, hence the factor
            // 0.8. A force of 50 on 5 kg would give 10 m/s, and more than 8 would pass.
            EXPECT_GT(rise, 0.8f * ball.jumpForce / Body(ball).mass());
        } else {
            EXPECT_LT(rise, 0.5f);
        }
    }
}

// Landing on a NonJumpable block gives no new jump. The first jump from it works because the lock
// starts clear, but the lock stays set on the way down, so the ball gets one jump and no more
// while it stays there.
TEST(ZoBallInterfaceTest, LandingClearsTheLockExceptOnANonJumpableBlock) {
    struct Case {
        const char* what;
        glm::vec2 at;
        bool lockedAfterLanding;
    };
    const Case cases[] = {
        {"open ground", {0, kRest}, false},
        {"a NonJumpable block", kOnNonJumpable, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        BallStage fresh;
        ZoBallInterface& ball = fresh.Spawn("Kippo", row.at);
        fresh.session.Frames(20);
        fresh.Input("Jump");
        ASSERT_TRUE(ball.lockJump);
        fresh.session.Step(0.5);  // on the way up, then down
        // Half a second after take-off the ball has not landed yet, so the lock must still be
        // held.
        EXPECT_TRUE(ball.lockJump);
        fresh.session.Step(2);
        // Confirms that the ball came straight back down. Had it landed beside the block, the
        // check of the lock would be about the wrong surface.
        EXPECT_NEAR(ball.transform().position().y, row.at.y, 0.05f);  // back where it jumped from
        EXPECT_EQ(ball.lockJump, row.lockedAfterLanding);

        fresh.Input("Jump");
        // The first jump's sound, 2.5 seconds old by now, is not part of this count, so 0 or 1
        // tells directly whether the second request was taken.
        EXPECT_EQ(fresh.JumpSounds(), row.lockedAfterLanding ? 0 : 1);
    }
}

// With both directions held the two rules disagree: the ball rolls left, while the jump kicks it
// to the right. The first row would fail if both used the same order of preference.
TEST(ZoBallInterfaceTest, SteeringPrefersLeftAndTheJumpsSideKickPrefersRight) {
    struct Case {
        const char* what;
        std::vector<const char*> held;
        float steering;  // sign of the roll
        float kick;      // sign of the jump step's change of vx
    };
    const Case cases[] = {
        {"both held", {"RightPressed", "LeftPressed"}, -1, +1},
        {"left only", {"LeftPressed"}, -1, -1},
        {"right only", {"RightPressed"}, +1, +1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        BallStage fresh;
        ZoBallInterface& ball = fresh.Spawn("Kippo");
        for (const char* input : row.held) fresh.Input(input);
        fresh.session.Step(1);
        float vx = Body(ball).velocity().x;
        // Multiplying by the expected sign lets one comparison serve both directions: -2 * -1 and
        // 2 * 1 both give 2, which passes.
        EXPECT_GT(vx * row.steering, 1.5f);

        fresh.Input("Jump");
        fresh.session.Frames(1);
        // The kick is a quarter of the speed (about 10 m/s after the jump), on a 5 kg ball.
        float change = Body(ball).velocity().x - vx;
        // The kick is about 0.25 * 10 / 5 = 0.5 m/s. The lower bound of 0.2 leaves room for one
        // frame of steering, which pulls the other way when both are held.
        EXPECT_GT(change * row.kick, 0.2f);
    }
}

// --- enemies ---

TEST(ZoBallInterfaceTest, TwoEnemyContactsWithinTheCoolDownHurtOnceAndBothCountAsLanding) {
    BallStage stage;
    ZoBallInterface& ball = stage.Spawn("Kippo", {-17, kRest});
    // Three seconds is longer than the 2.5 allowed below for the second bump, so that bump is sure
    // to fall within the cool-down.
    ball.hitCoolDownTime = 3;
    auto& contacts = ball.gameObject().AddComponent<testing::ContactRecorder>();
    stage.Input("LeftPressed");
    ASSERT_TRUE(stage.session.RunUntil([&] { return stage.hurts.count == 1; }, 2));
    // The name reads the wrong way round: hitCoolDown is true while the ball can be hurt and false
    // while the cool-down runs.
    EXPECT_FALSE(ball.hitCoolDown);
    const double hurtAt = stage.session.GameTime();

    // Pressed on against the enemy, the ball bumps it again within the cool-down.
    ball.lockJump = true;
    // The recorder was added before the first bump, so a count of 2 means one new contact since
    // the hurt.
    ASSERT_TRUE(stage.session.RunUntil([&] { return contacts.Count("begin EnemyBlock") == 2; }, 2.5));
    EXPECT_EQ(stage.hurts.count, 1);
    // The lock was set by hand just before, so this contact cleared it. An enemy counts as a
    // landing even when it does no harm.
    EXPECT_FALSE(ball.lockJump);

    // Armed again the cool-down after the hurt.
    ASSERT_TRUE(stage.session.RunUntil([&] { return ball.hitCoolDown; }, 3.5));
    // Time moves in whole frames, so the moment of arming can be off by about one; the tolerance
    // is one and a half.
    EXPECT_NEAR(stage.session.GameTime() - hurtAt, 3, 1.5 * GameSession::kFrame);
}

// The enemy stands around x = -20, so the two rows come at it from either side and must be thrown
// back the way they came.
TEST(ZoBallInterfaceTest, AHurtStopsTheBallAndKnocksItAwayFromTheEnemy) {
    struct Case {
        const char* what;
        float startX;
        const char* towards;
        float away;
    };
    const Case cases[] = {
        {"from the right", -17, "LeftPressed", +1},
        {"from the left", -23, "RightPressed", -1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        BallStage fresh;
        ZoBallInterface& ball = fresh.Spawn("Kippo", {row.startX, kRest});
        fresh.Input(row.towards);
        ASSERT_TRUE(fresh.session.RunUntil([&] { return fresh.hurts.count == 1; }, 2));
        // Velocity zeroed, then the impulse (±120, 1) x enemyHitReactionForce / 10 on a body of 5 kg.
        float mass = Body(ball).mass();
        // With a reaction force of 10 and a mass of 5 the result is (120, 1) * 1 / 5, or (24, 0.2)
        // for a ball on the right. The push is almost wholly sideways, and for a ball on the left
        // only x changes its sign.
        glm::vec2 expected = glm::vec2(row.away * 120, 1) * (ball.enemyHitReactionForce / 10) / mass;
        // The small tolerance leaves no room for any of the approach speed. If the velocity were
        // not zeroed first, the remaining speed towards the enemy would show here.
        EXPECT_NEAR(Body(ball).velocity().x, expected.x, 1e-4f);
        EXPECT_NEAR(Body(ball).velocity().y, expected.y, 1e-4f);
        EXPECT_EQ(BallStage::Faces(ball), "surprise");
        EXPECT_EQ(fresh.Sounds("BallSurprise"), 1);
        fresh.session.Step(0.3);
        // Distance from the enemy, counted positive on the side the ball came from, so one check
        // covers both rows.
        EXPECT_GT((ball.transform().position().x - (-20)) * row.away, 1);  // rolled clear
    }
}

// A level session's reaction to a hurt that takes the last life.
struct FailOnHurt {
    // Raises LevelFailed from inside the PlayerHurt event, so the failure is handled in full
    // before the ball's own hurt reaction goes on.
    testing::GameStage* stage;
    void Hear() { stage->Trigger(EnumUtil::LEVEL_EVENT, "LevelFailed"); }
};
// Notes the face at the moment of the event. The sad face is replaced within the same frame, so a
// look after the step would miss it.
struct FaceProbe {
    ZoBallInterface* ball;
    std::vector<std::string> seen;
    void Hear() { seen.push_back(BallStage::Faces(*ball)); }
};

// The hurt raises PlayerHurt, whose listener fails the level: the ball turns sad, and then the
// rest of the hurt reaction shows surprise. Surprise schedules a smile, so a second later the ball
// smiles although the level has failed.
TEST(ZoBallInterfaceTest, TheHurtThatFailsTheLevelShowsSadThenSurpriseThenSmile) {
    BallStage stage;
    ZoBallInterface& ball = stage.Spawn("Dodido", {-17, kRest});
    FailOnHurt fail{&stage};
    FaceProbe probe{&ball, {}};
    stage.bus().Subscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(&fail, &FailOnHurt::Hear));
    // Subscribed after the ball was spawned. The probe seeing "sad" shows that the ball had
    // already handled LevelFailed when it was called.
    stage.bus().Subscribe(EnumUtil::LEVEL_EVENT, "LevelFailed", VoidEvents(&probe, &FaceProbe::Hear));
    stage.Input("LeftPressed");
    ASSERT_TRUE(stage.session.RunUntil([&] { return stage.hurts.count == 1; }, 3));

    EXPECT_EQ(probe.seen, std::vector<std::string>{"sad"});
    EXPECT_EQ(BallStage::Faces(ball), "surprise");
    EXPECT_EQ(stage.Sounds("BallHurt"), 1);
    EXPECT_EQ(stage.Sounds("BallSurprise"), 1);
    EXPECT_FALSE(ball.PowerUpMenu->activeSelf());
    stage.session.Step(1);
    EXPECT_EQ(BallStage::Faces(ball), "smile");
    // fail and probe are locals declared after the stage and die before it, while the bus holds
    // pointers to them. The pair of object and method must match the one subscribed.
    stage.bus().UnSubscribe(EnumUtil::PLAYER_EVENT, "PlayerHurt", VoidEvents(&fail, &FailOnHurt::Hear));
    stage.bus().UnSubscribe(EnumUtil::LEVEL_EVENT, "LevelFailed", VoidEvents(&probe, &FaceProbe::Hear));
}

// The bounce does not go through a jump request: it works in the air with the lock set, makes no
// jump sound and leaves the lock as it found it.
TEST(ZoBallInterfaceTest, HurtingAnEnemyInTheAirBouncesByAFullJumpAndKeepsTheLock) {
    BallStage stage;
    ZoBallInterface& ball = stage.Spawn("Kippo", {0, 5});
    stage.session.Frames(20);  // falling
    ball.lockJump = true;
    stage.Trigger(EnumUtil::ENEMY_EVENT, "EnemyHurt");
    stage.session.Frames(1);
    float takeOff = ball.jumpForce / Body(ball).mass();
    // The speed is close to a full take-off from rest, so the falling speed must be cancelled and
    // not merely reduced by the impulse. The 0.4 allows for a frame of gravity.
    EXPECT_NEAR(Body(ball).velocity().y, takeOff, 0.4f);
    // No direction is held, so there must be no side kick.
    EXPECT_NEAR(Body(ball).velocity().x, 0, 1e-4f);
    EXPECT_TRUE(ball.lockJump);
    EXPECT_EQ(stage.JumpSounds(), 0);
    EXPECT_EQ(BallStage::Faces(ball), "bigSmile");
}

// --- faces ---

TEST(ZoBallInterfaceTest, EventsShowTheirFaceWithItsSoundAndHappyOrSurprisedFacesSmileASecondLater) {
    // The last column tells the faces apart by what they schedule: bigSmile and surprise bring a
    // smile after one second, while sad stays.
    struct Case {
        EnumUtil::EventTye channel;
        const char* event;
        const char* face;
        const char* sound;
        const char* faceLater;
    };
    const Case cases[] = {
        {EnumUtil::PLAYER_EVENT, "CollectedStar", "bigSmile", "BallHappy", "smile"},
        {EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed", "bigSmile", "BallHappy", "smile"},
        {EnumUtil::ENEMY_EVENT, "EnemyHurt", "bigSmile", "BallHappy", "smile"},
        {EnumUtil::ENEMY_EVENT, "BigBossHurt", "bigSmile", "BallHappy", "smile"},
        {EnumUtil::ENEMY_EVENT, "EnemyRangeCrossed", "surprise", "BallSurprise", "smile"},
        {EnumUtil::LEVEL_EVENT, "LevelFailed", "sad", "BallHurt", "sad"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.event);
        BallStage fresh;
        ZoBallInterface& ball = fresh.Spawn("Kippo");
        fresh.Trigger(row.channel, row.event);
        EXPECT_EQ(BallStage::Faces(ball), row.face);
        EXPECT_EQ(fresh.Sounds(row.sound), 1);
        // Stops two frames short of the second and looks, then runs those two frames and looks
        // again. The change must fall between the two looks, which catches a timer that is too
        // short or too long.
        fresh.session.Step(1 - 2 * GameSession::kFrame);
        EXPECT_EQ(BallStage::Faces(ball), row.face);
        fresh.session.Frames(2);
        EXPECT_EQ(BallStage::Faces(ball), row.faceLater);
    }
}

// A new face does not cancel a smile already on its way. The star at 0 s schedules one for 1 s,
// Sad() at 0.5 s shows the sad face, and at 1 s the star's smile replaces it.
TEST(ZoBallInterfaceTest, AnEarlierScheduledSmileReplacesALaterFace) {
    BallStage stage;
    ZoBallInterface& ball = stage.Spawn("Kippo");
    stage.Trigger(EnumUtil::PLAYER_EVENT, "CollectedStar");
    stage.session.Step(0.5);
    ball.Sad();
    stage.session.Step(0.5);
    EXPECT_EQ(BallStage::Faces(ball), "smile");
}

// --- zones ---

TEST(ZoBallInterfaceTest, BoostZonesDoNotStackAndLeavingOneRestoresTheForce) {
    BallStage stage;
    // Builds a trigger far from the ball, so it is entered only when the test calls the callback.
    // A null value leaves the ZoBallSpeedIncreaser off altogether, which is a different case from
    // one with a factor of zero.
    auto zone = [&](const char* name, const char* tag, glm::vec2 at, const float* value) -> platform::Collider& {
        platform::Collider* made = nullptr;
        stage.engine.BuildBatch([&] {
            auto& object = stage.engine.CreateObject(name);
            object.SetTag(tag);
            object.transform().SetPosition({at, 0});
            auto& box = object.AddComponent<platform::BoxCollider2D>();
            box.SetTrigger(true);
            made = &box;
            if (value) object.AddComponent<ZoBallSpeedIncreaser>().IncreaseSpeed = *value;
        });
        return *made;
    };
    const float two = 2, three = 3, zero = 0, twenty = 20;
    platform::Collider& doubling = zone("Double", "SpeedUp", {100, 10}, &two);
    platform::Collider& tripling = zone("Triple", "SpeedUp", {110, 10}, &three);
    platform::Collider& bare = zone("Bare", "SpeedUp", {120, 10}, nullptr);
    platform::Collider& broken = zone("Broken", "SpeedUp", {130, 10}, &zero);
    platform::Collider& higher = zone("Higher", "JumpUp", {140, 10}, &twenty);

    // One entry or exit and the state expected right after it. Both numbers are relative to the
    // ball's forces at spawn, so they do not add up from step to step.
    struct Step {
        bool enter;
        platform::Collider* zone;
        float moveFactor;  // moveForce over the template's
        float jumpAdded;   // jumpForce over the template's
        bool speedFlag;
        bool jumpFlag;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // A speed zone multiplies the move force and a jump zone adds to the jump force, each with its
    // own flag. While one speed boost is active a second zone is ignored, so doubling and then
    // tripling stays at 2 and not 6. Leaving either of the two ends the boost, even though the
    // ball is still inside the other.
    const Case cases[] = {
        {"one zone entered twice",
         {{true, &doubling, 2, 0, true, false},
          {true, &doubling, 2, 0, true, false},
          {false, &doubling, 1, 0, false, false},
          {false, &doubling, 1, 0, false, false}}},
        {"a second zone while boosted, left first",
         {{true, &doubling, 2, 0, true, false},
          {true, &tripling, 2, 0, true, false},
          {false, &tripling, 1, 0, false, false},
          {false, &doubling, 1, 0, false, false}}},
        {"a zone without a ZoBallSpeedIncreaser toggles the flag only",
         {{true, &bare, 1, 0, true, false}, {false, &bare, 1, 0, false, false}}},
        {"a zone with a factor of zero boosts nothing",
         {{true, &broken, 1, 0, true, false}, {false, &broken, 1, 0, false, false}}},
        {"a jump zone adds to the jump",
         {{true, &higher, 1, 20, false, true},
          {true, &doubling, 2, 20, true, true},
          {false, &higher, 2, 0, true, false},
          {false, &doubling, 1, 0, false, false}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ZoBallInterface& ball = stage.Spawn("Kippo");
        // Taken from a newly spawned ball before any zone touches it, as the reference for all the
        // steps of this row.
        const float moveForce = ball.moveForce, jumpForce = ball.jumpForce;
        for (const Step& step : row.steps) {
            if (step.enter) {
                ball.OnTriggerEnter2D(*step.zone);
            } else {
                ball.OnTriggerExit2D(*step.zone);
            }
            EXPECT_FLOAT_EQ(ball.moveForce, moveForce * step.moveFactor);
            EXPECT_FLOAT_EQ(ball.jumpForce, jumpForce + step.jumpAdded);
            EXPECT_EQ(ball.SpeedIncreased, step.speedFlag);
            EXPECT_EQ(ball.JumpIncreased, step.jumpFlag);
        }
        // The zones and the stage serve all rows here, so each row gets its own ball and removes
        // it, with a frame for the removal to finish.
        stage.engine.Destroy(ball.gameObject());
        stage.session.Frames(1);
    }
    // A factor of zero would take away the ball's drive, so the zone is refused with a message
    // that names it and the value. The flag is still raised, as the steps above show.
    EXPECT_TRUE(stage.log.Contains("zone \"Broken\": IncreaseSpeed 0 is not above zero; the zone boosts nothing"));
}

// Covers the way from real contact to the boost, which the test above skips by calling the
// callbacks. At x = 20 the ball has left the speed zone and entered the jump zone, so one force is
// back to normal while the other is raised.
TEST(ZoBallInterfaceTest, RollingThroughTheStagesZonesBoostsWhileInside) {
    BallStage stage;
    stage.physics.speedUpZone->AddComponent<ZoBallSpeedIncreaser>().IncreaseSpeed = 1.5f;
    stage.physics.jumpUpZone->AddComponent<ZoBallSpeedIncreaser>().IncreaseSpeed = 10;
    ZoBallInterface& ball = stage.Spawn("Kippo");
    const float moveForce = ball.moveForce, jumpForce = ball.jumpForce;
    stage.Input("RightPressed");
    auto x = [&] { return ball.transform().position().x; };
    ASSERT_TRUE(stage.session.RunUntil([&] { return x() > 10; }, 5));
    EXPECT_FLOAT_EQ(ball.moveForce, 1.5f * moveForce);
    ASSERT_TRUE(stage.session.RunUntil([&] { return x() > 20; }, 5));
    EXPECT_FLOAT_EQ(ball.moveForce, moveForce);
    EXPECT_FLOAT_EQ(ball.jumpForce, jumpForce + 10);
    ASSERT_TRUE(stage.session.RunUntil([&] { return x() > 23; }, 5));
    EXPECT_FLOAT_EQ(ball.jumpForce, jumpForce);
}

// --- pause, cinematic, resume ---

TEST(ZoBallInterfaceTest, PauseOrCinematicStopsTheBallAndResumeGivesBackItsExactVelocity) {
    // The two events arrive on different channels but must stop the ball in the same way, and
    // LevelResume ends both.
    for (const char* stop : {"LevelPaused", "CameraCinematic"}) {
        SCOPED_TRACE(stop);
        BallStage fresh;
        ZoBallInterface& ball = fresh.Spawn("Kippo");
        fresh.Input("RightPressed");
        fresh.session.Step(1);
        glm::vec2 moving = Body(ball).velocity();
        ASSERT_GT(moving.x, 1);

        fresh.Trigger(std::string_view(stop) == "LevelPaused" ? EnumUtil::LEVEL_EVENT : EnumUtil::GAME_EVENT, stop);
        // The speed has to be stored before the body stops being simulated, since the resume
        // restores it from lastVelocity.
        EXPECT_EQ(ball.lastVelocity, moving);
        EXPECT_FALSE(Body(ball).simulated());
        glm::vec3 where = ball.transform().position();
        fresh.Input("RightReleased");  // controls still change the flags while stopped
        fresh.session.Step(1);
        EXPECT_EQ(ball.transform().position(), where);
        EXPECT_FALSE(ball.rightPressed);

        fresh.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume");
        EXPECT_TRUE(Body(ball).simulated());
        // The right control was released while the ball stood still, yet the ball goes on with its
        // old speed: the input flags affect the steering from here on, not the restored velocity.
        EXPECT_EQ(Body(ball).velocity(), moving);
    }
}

// The resume sets the velocity from lastVelocity without asking whether a pause came first. For a
// new ball that is zero, so a ball already rolling is brought to a stop.
TEST(ZoBallInterfaceTest, AResumeWithoutAPauseStopsANewBallWhereItIs) {
    BallStage stage;
    ZoBallInterface& ball = stage.Spawn("Kippo");
    stage.Input("RightPressed");
    stage.session.Step(0.5);
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume");
    EXPECT_EQ(Body(ball).velocity(), glm::vec2(0));
}

}  // namespace
}  // namespace kippo::game
