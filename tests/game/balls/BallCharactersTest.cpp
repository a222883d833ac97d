/*
 * Drives the five playable balls through a staged level and checks what sets them apart: their
 * event subscriptions, special moves, reaction to jump zones and Aqua's swimming. Each test builds
 * a BallStage, spawns a ball by name, sends inputs or calls the ball directly, steps the session
 * and then reads velocity, flags and event counts. The cool-down flag
 * DataCentre::SpecailPowerPressed is static, so it belongs to no ball and outlives the one that
 * set it. Contacts and triggers need a stepped frame to reach a ball, which is why many tests run
 * a few frames before they act.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/balls/Aqua.hpp"
#include "game/balls/Dodido.hpp"
#include "game/balls/Piranha.hpp"
#include "game/balls/ZoBallSpeedIncreaser.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/BallStage.hpp"

namespace kippo::game {
namespace {

using app::GameSession;
using testing::BallStage;
using testing::Body;
using testing::kRest;

constexpr glm::vec2 kInThePool{32, 2};  // in the stage's "Liquid" trigger, above its floor
// Tests that loop over this list cover a ball only if its name is here. They compare the text to
// pick out Flash, Piranha, Aqua or Kippo, so a renamed ball needs those comparisons changed as
// well.
constexpr const char* kBallNames[] = {"Kippo", "Dodido", "Flash", "Piranha", "Aqua"};

// Counts listeners against a baseline taken before the spawn, so the stage's own subscriptions
// drop out. An uneven pair of subscribe and unsubscribe would show as a count that does not return
// to the baseline after disabling, or that differs after enabling again.
TEST(BallCharactersTest, EveryBallRemovesEachOfItsSubscriptionsWhenDisabled) {
    for (const char* name : kBallNames) {
        SCOPED_TRACE(name);
        BallStage stage;
        EventManager& bus = stage.bus();
        const int before = bus.TotalListenerCount();
        const int sceneLoading = bus.ListenerCount(EnumUtil::GAME_EVENT, "SceneLoading");
        const bool isFlash = std::string(name) == "Flash";

        ZoBallInterface& ball = stage.Spawn(name);
        // Flash has one listener fewer than the others, 15 against 16, and the next check shows
        // which one: it does not subscribe to SceneLoading.
        EXPECT_EQ(bus.TotalListenerCount() - before, isFlash ? 15 : 16);
        EXPECT_EQ(bus.ListenerCount(EnumUtil::GAME_EVENT, "SceneLoading") - sceneLoading, isFlash ? 0 : 1);
        // Unlike the checks above this is an absolute count, so it also requires that nothing else
        // on the stage listens for BigBossHurt.
        EXPECT_EQ(bus.ListenerCount(EnumUtil::ENEMY_EVENT, "BigBossHurt"), 1);

        ball.gameObject().SetActive(false);
        EXPECT_EQ(bus.TotalListenerCount(), before);
        ball.gameObject().SetActive(true);
        EXPECT_EQ(bus.TotalListenerCount() - before, isFlash ? 15 : 16);
        stage.engine.Destroy(ball.gameObject());
        // The listeners are counted a frame after Destroy, so the removal may wait until then.
        // Disabling, above, has to take effect at once.
        stage.session.Frames(1);
        EXPECT_EQ(bus.TotalListenerCount(), before);
    }
}

// --- special moves ---

TEST(BallCharactersTest, SpecialMovesShareOneCoolDownAndGiveTheirImpulses) {
    // One row per special move. The press function casts the base reference to the concrete class
    // with static_cast, so the name in ball must spawn exactly that class; a mismatch would be
    // undefined behaviour rather than a failed check.
    struct Case {
        const char* ball;
        glm::vec2 at;
        const char* held;  // held while the move fires
        double coolDown;
        std::function<void(ZoBallInterface&)> press;
        // The move's mark on the velocity, from the velocity before it.
        std::function<void(ZoBallInterface&, glm::vec2 before)> check;
    };
    const Case cases[] = {
        {"Dodido",
         {0, kRest},
         "LeftPressed",
         1.5,
         [](ZoBallInterface& b) { static_cast<Dodido&>(b).StonySpecialMove(); },
         [](ZoBallInterface& b, glm::vec2 before) {
             // Thrown right by 300 N s whatever is held, spinning clockwise by 100 N m s.
             EXPECT_NEAR(Body(b).velocity().x - before.x, 300 / Body(b).mass(), 1e-3f);
             // The spin is only bounded, not computed, since its size depends on the body's
             // inertia. Negative is clockwise.
             EXPECT_LT(Body(b).angularVelocity(), -1000);
         }},
        {"Piranha",
         {0, kRest},
         "RightPressed",
         3.5,
         [](ZoBallInterface& b) { static_cast<Piranha&>(b).PiranhaSpecialMove(); },
         [](ZoBallInterface& b, glm::vec2 before) {
             // Piranha's move pushes up by its own jump force plus 35, so it gives more than a
             // plain jump whatever jumpForce is.
             float up = (b.jumpForce + 35) / Body(b).mass();
             EXPECT_NEAR(Body(b).velocity().y - before.y, up, 1e-3f);
             // The jump's side kick: a quarter of the speed right after the upward push.
             float speed = glm::length(before + glm::vec2(0, up));
             // The kick is an impulse of a quarter of the speed, so it is divided by the mass once
             // more. With a speed of 10 m/s and a mass of 5 kg it adds 0.25 * 10 / 5 = 0.5 m/s, to
             // the right because right is held.
             EXPECT_NEAR(Body(b).velocity().x - before.x, 0.25f * speed / Body(b).mass(), 1e-3f);
         }},
        {"Aqua", kInThePool, nullptr, 3.5, [](ZoBallInterface& b) { static_cast<Aqua&>(b).AquaSpecialMove(); },
         [](ZoBallInterface& b, glm::vec2 before) {
             // No direction is held in this row, so the vertical change is the part worth
             // checking.
             EXPECT_NEAR(Body(b).velocity().y - before.y, (b.jumpForce + 60) / Body(b).mass(), 1e-3f);
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.ball);
        BallStage stage;
        ZoBallInterface& ball = stage.Spawn(row.ball, row.at);
        // Lets the ball settle and, for Aqua, lets the pool's trigger register; out of liquid its
        // move would be refused.
        stage.session.Frames(2);
        // The input goes in after the settling frames and no frame runs before the press, so the
        // held direction has not yet pushed the ball and the change in velocity is the move's
        // alone.
        if (row.held) stage.Input(row.held);
        ASSERT_FALSE(DataCentre::SpecailPowerPressed);

        glm::vec2 before = Body(ball).velocity();
        row.press(ball);
        EXPECT_TRUE(DataCentre::SpecailPowerPressed);
        EXPECT_EQ(stage.specialPowers.count, 1);
        row.check(ball, before);
        // A special move is not a jump request: it must leave the jump flag clear and stay silent,
        // even where it borrows the jump force.
        EXPECT_FALSE(ball.jump);
        EXPECT_EQ(stage.JumpSounds(), 0);

        glm::vec2 after = Body(ball).velocity();
        row.press(ball);  // during the cool-down
        EXPECT_EQ(stage.specialPowers.count, 1);
        // Exact equality is possible because no frame runs between the two reads. A refused press
        // may not touch the velocity at all.
        EXPECT_EQ(Body(ball).velocity(), after);

        // Brackets the end of the cool-down to within two frames. For Dodido the flag must still
        // be set at 1.5 s less two frames and be clear at 1.5 s, counted from the first press; the
        // refused second press must not extend it.
        stage.session.Step(row.coolDown - 2 * GameSession::kFrame);
        EXPECT_TRUE(DataCentre::SpecailPowerPressed);
        stage.session.Frames(2);
        EXPECT_FALSE(DataCentre::SpecailPowerPressed);
    }
}

// The refusal must come before any effect: no flag, so no cool-down is spent, no event and no
// upward push. Aqua rests on the ground here, hence a vertical speed near zero.
TEST(BallCharactersTest, AquasMoveOutOfLiquidDoesNothing) {
    BallStage stage;
    auto& aqua = stage.Spawn<Aqua>("Aqua");
    stage.session.Frames(2);
    aqua.AquaSpecialMove();
    EXPECT_FALSE(DataCentre::SpecailPowerPressed);
    EXPECT_EQ(stage.specialPowers.count, 0);
    EXPECT_NEAR(Body(aqua).velocity().y, 0, 0.01f);
}

// Out of the water the throw keeps a short grace, like a jump's after a ledge: a stroke that
// just broke the surface still throws, a ball clear of the water does not.
TEST(BallCharactersTest, AquasMoveWorksJustOutOfTheWaterButNotClearOfIt) {
    // The rows put the end of the grace somewhere between 0.1 s and 0.5 s after leaving the
    // liquid. A change of the grace period inside that range passes; one outside it fails a row.
    const struct {
        const char* name;
        glm::vec2 to;  // where the ball goes from the pool
        double after;  // seconds later, the tap
        bool taken;
    } cases[] = {
        {"a stroke just broke the surface", {32, 3.6f}, 0.1, true},
        {"in the air well above the surface", {32, 7}, 0.5, false},
        {"rolled out onto the land", {24, kRest}, 0.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BallStage stage;
        auto& aqua = stage.Spawn<Aqua>("Aqua", kInThePool);
        stage.session.Frames(1);
        ASSERT_TRUE(aqua.IsInLiquid);
        aqua.transform().SetPosition({c.to, 0});
        // Clears the speed gained in the pool, so that only gravity moves the ball from its new
        // place. At height 7 it must still be above the surface half a second later, or the tap
        // would be a legal one.
        Body(aqua).SetVelocity({0, 0});
        // Moving the transform does not by itself report the trigger exit; this frame does. The
        // time in after is counted from here.
        stage.session.Frames(1);
        ASSERT_FALSE(aqua.IsInLiquid);
        stage.session.Step(c.after);
        aqua.AquaSpecialMove();
        EXPECT_EQ(DataCentre::SpecailPowerPressed, c.taken);
        EXPECT_EQ(stage.specialPowers.count, c.taken ? 1 : 0);
    }
}

TEST(BallCharactersTest, EveryBallButKippoEndsTheCoolDownWhenItComesIntoPlay) {
    for (const char* name : kBallNames) {
        SCOPED_TRACE(name);
        BallStage stage;
        // Set by hand to stand for a move made by an earlier ball. It is set again for every name
        // because the spawn of the row before may have cleared it.
        DataCentre::SpecailPowerPressed = true;
        stage.Spawn(name);
        EXPECT_EQ(DataCentre::SpecailPowerPressed, std::string(name) == "Kippo");
    }
}

// The timed clear belongs to the ball that made the move and is lost when that ball is destroyed.
// Kippo does not clear the flag on entering, so the power stays taken until a ball that does, here
// Flash, is spawned.
TEST(BallCharactersTest, AMoveJustBeforeASwitchToKippoKeepsThePowerTakenUntilAnotherBallComes) {
    BallStage stage;
    auto& dodido = stage.Spawn<Dodido>("Dodido");
    dodido.StonySpecialMove();
    stage.engine.Destroy(dodido.gameObject());
    ZoBallInterface& kippo = stage.Spawn("Kippo");
    // Waits a second beyond the cool-down, so a clear that was merely late would have shown by
    // now.
    stage.session.Step(Dodido::kSpecialPowerCoolDown + 1);
    EXPECT_TRUE(DataCentre::SpecailPowerPressed);  // the clear was dropped with Dodido

    stage.engine.Destroy(kippo.gameObject());
    stage.Spawn("Flash");
    EXPECT_FALSE(DataCentre::SpecailPowerPressed);
}

TEST(BallCharactersTest, PiranhasMoveInMidAirIsASecondHigherJump) {
    BallStage stage;
    auto& piranha = stage.Spawn<Piranha>("Piranha");
    // Lets the ball settle so that rest is its true resting height; both tops are measured from
    // it.
    stage.session.Frames(20);
    float rest = piranha.transform().position().y;
    stage.Input("Jump");
    // The first frame with a downward speed marks the top of the normal jump. The move is then
    // made with almost no vertical speed, so the second climb comes from the move itself.
    ASSERT_TRUE(stage.session.RunUntil([&] { return Body(piranha).velocity().y < 0; }, 2));
    float firstTop = piranha.transform().position().y - rest;
    piranha.PiranhaSpecialMove();
    float top = 0;
    // The predicate does the measuring: it records the highest point on each call and stops the
    // run once the ball falls. The upward push has already changed the velocity, so the first call
    // does not end the run early.
    stage.session.RunUntil(
        [&] {
            top = std::max(top, piranha.transform().position().y - rest);
            return Body(piranha).velocity().y < 0;
        },
        3);
    EXPECT_GT(top, firstTop + 5);
}

// --- jump zones ---

TEST(BallCharactersTest, AJumpZoneLeavesPiranhasAndAquasJumpAloneButSetsTheirFlag) {
    // The trigger callbacks are called directly with the zone's collider, so the ball need not
    // travel there. Entering adds 20 to the jump force of Kippo, Dodido and Flash, while Piranha
    // and Aqua just raise JumpIncreased; leaving must bring all five back to the starting force.
    for (const char* name : kBallNames) {
        SCOPED_TRACE(name);
        BallStage stage;
        // The stage's zone gets its strength from this component, added here with a boost of 20.
        stage.physics.jumpUpZone->AddComponent<ZoBallSpeedIncreaser>().IncreaseSpeed = 20;
        auto* zone = stage.physics.jumpUpZone->GetComponent<platform::Collider>();
        ZoBallInterface& ball = stage.Spawn(name);
        const float jumpForce = ball.jumpForce;
        const bool flagOnly = std::string(name) == "Piranha" || std::string(name) == "Aqua";

        ball.OnTriggerEnter2D(*zone);
        EXPECT_TRUE(ball.JumpIncreased);
        EXPECT_FLOAT_EQ(ball.jumpForce, flagOnly ? jumpForce : jumpForce + 20);
        ball.OnTriggerExit2D(*zone);
        EXPECT_FALSE(ball.JumpIncreased);
        EXPECT_FLOAT_EQ(ball.jumpForce, jumpForce);
    }
}

// --- Aqua in liquid ---

TEST(BallCharactersTest, AquaStrokesUpOnEveryJumpInLiquidWithoutEverLanding) {
    // In liquid a jump input becomes a stroke that neither needs the lock clear nor sets it, so
    // four strokes in a row are accepted without a landing between them.
    BallStage stage;
    auto& aqua = stage.Spawn<Aqua>("Aqua", kInThePool);
    stage.session.Frames(1);
    ASSERT_TRUE(aqua.IsInLiquid);
    const float stroke = Aqua::kStroke / Body(aqua).mass();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Read again for every stroke because the speed carries over from one to the next.
        float vy = Body(aqua).velocity().y;
        stage.Input("Jump");
        EXPECT_TRUE(aqua.jump);
        stage.session.Frames(1);
        // Box2D's step: the stroke, a frame of gravity, then the drag.
        const float h = float(GameSession::kFrame);
        // Drag divides the whole sum, so it also damps the stroke just added. With vy 0, a stroke
        // of 6, gravity scale 1, drag 1 and h 0.02, this gives (6 - 0.196) / 1.02, about 5.69.
        // Applying the drag before the stroke would give a different result.
        float expected = (vy + stroke - 9.81f * Body(aqua).gravityScale() * h) / (1 + h * Body(aqua).drag());
        EXPECT_NEAR(Body(aqua).velocity().y, expected, 1e-3f);
    }
    EXPECT_FALSE(aqua.lockJump);
    EXPECT_EQ(stage.JumpSounds(), 0);
    EXPECT_GT(aqua.transform().position().y, kInThePool.y);
}

TEST(BallCharactersTest, AquaSwimsWithAFullPushAndASpinEvenWithTheLockSet) {
    BallStage stage;
    auto& aqua = stage.Spawn<Aqua>("Aqua", kInThePool);
    stage.session.Frames(1);
    // On land a set lock means the ball is off the ground. Swimming must ignore it, so the test
    // sets it by hand and expects the full push.
    aqua.lockJump = true;
    stage.Input("RightPressed");
    glm::vec2 before = Body(aqua).velocity();
    stage.session.Frames(1);
    const float h = float(GameSession::kFrame);
    // Speed gained in one frame is force / mass * time. The estimate leaves out drag, and the
    // tolerance of a tenth makes room for that.
    float pushed = (aqua.moveForce + Aqua::kSwimBoost) / Body(aqua).mass() * h;
    EXPECT_NEAR(Body(aqua).velocity().x - before.x, pushed, 0.1f * pushed);
    EXPECT_LT(Body(aqua).angularVelocity(), 0);  // clockwise, as rolling right
}

// Aqua differs from Kippo here: it may jump in mid-air while touching nothing, provided the lock
// is clear. That jump sets the lock, so the second request is refused and adds no sound.
TEST(BallCharactersTest, AquaOnLandTakesItsOneJumpEvenWhileFalling) {
    BallStage stage;
    auto& aqua = stage.Spawn<Aqua>("Aqua", {0, 6});
    stage.session.Frames(5);
    stage.Input("Jump");
    EXPECT_TRUE(aqua.lockJump);
    EXPECT_EQ(stage.JumpSounds(), 1);
    stage.session.Frames(1);
    stage.Input("Jump");
    EXPECT_FALSE(aqua.jump);
    EXPECT_EQ(stage.JumpSounds(), 1);
}

TEST(BallCharactersTest, AquaSwimsOnFromOnePoolShapeIntoTheNext) {
    BallStage stage;
    auto& aqua = stage.Spawn<Aqua>("Aqua", {0, 10});
    platform::Collider* pools[2] = {};
    stage.engine.BuildBatch([&] {
        for (int i = 0; i < 2; ++i) {
            auto& pool = stage.engine.CreateObject("Pool");
            pool.SetTag("Liquid");
            // The boxes are 4 wide with centres 3 apart, spanning 98 to 102 and 101 to 105. They
            // overlap, so a ball swimming across enters the second pool before it leaves the
            // first.
            pool.transform().SetPosition({100 + 3 * i, 10, 0});
            auto& box = pool.AddComponent<platform::BoxCollider2D>();
            box.SetSize({4, 3});
            box.SetTrigger(true);
            pools[i] = &box;
        }
    });
    aqua.OnTriggerEnter2D(*pools[0]);
    aqua.OnTriggerEnter2D(*pools[1]);
    aqua.OnTriggerExit2D(*pools[0]);
    // One liquid is left but the other still holds the ball. A plain flag cleared on every exit
    // would read false here.
    EXPECT_TRUE(aqua.IsInLiquid);
    aqua.OnTriggerExit2D(*pools[1]);
    EXPECT_FALSE(aqua.IsInLiquid);
}

// Rolls Aqua in and out by real physics instead of calling the trigger callbacks. The bounds 28
// and 29.5 place the pool's edge loosely: the ball must be past 28 when it first counts as in
// liquid, and left of 29.5 when it stops.
TEST(BallCharactersTest, AquaIsInLiquidWhileInsideThePool) {
    BallStage rolling;
    auto& swimmer = rolling.Spawn<Aqua>("Aqua", {24, kRest});
    rolling.Input("RightPressed");
    ASSERT_TRUE(rolling.session.RunUntil([&] { return swimmer.IsInLiquid; }, 3));
    EXPECT_GT(swimmer.transform().position().x, 28);
    rolling.Input("RightReleased");
    rolling.Input("LeftPressed");
    ASSERT_TRUE(rolling.session.RunUntil([&] { return !swimmer.IsInLiquid; }, 5));
    EXPECT_LT(swimmer.transform().position().x, 29.5);
}

}  // namespace
}  // namespace kippo::game
