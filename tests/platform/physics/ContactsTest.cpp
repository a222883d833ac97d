/*
 * Follows contacts from the physics step to the callbacks of game components. ContactRecorder
 * components write down what each object hears, the session runs frames, and the tests compare the
 * lines, or ask a collider directly what it touches. The rules checked are that callbacks come
 * after the step with up-to-date transforms, that they may change the world, that a begin or enter
 * is matched by one end or exit, and that rebuilding a shape makes neither. Touch queries are
 * checked by layer, by trigger, by wall side and by single collider.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ContactRecorder.hpp"
#include "GameSession.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "support/PhysicsStage.hpp"

namespace kippo::testing {
namespace {

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Collider;
using platform::Collision;
using platform::GameObject;
using platform::LayerRegistry;
using platform::Rigidbody2D;

// The stage is built from the engine reference, which in turn points into the session, so the
// three members depend on this order.
struct ContactsTest : ::testing::Test {
    app::GameSession session;
    platform::Engine& engine = session.engine();
    PhysicsStage stage{engine};

    ContactRecorder& RecorderOn(GameObject& object) { return object.AddComponent<ContactRecorder>(); }
};

TEST_F(ContactsTest, BeginArrivesAfterTheStepWithThePoseOfThatStep) {
    GameObject& ball = stage.AddBall({0, 3});
    ContactRecorder& ballLog = RecorderOn(ball);
    ContactRecorder& groundLog = RecorderOn(*stage.ground);
    Collision seen;
    float transformY = 0, bodyY = 0;
    bool inFixedStep = false;
    ballLog.onBegin = [&](const Collision& collision) {
        // Copied out of the callback, because the fields are checked after the frame is over.
        seen = collision;
        transformY = ball.transform().position().y;
        bodyY = ball.GetComponent<Rigidbody2D>()->position().y;
        inFixedStep = engine.time().inFixedStep;
    };

    ASSERT_TRUE(session.RunUntil([&] { return !ballLog.lines.empty(); }, 3));
    EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"begin Ground"}));
    // Each side hears the name of the other one; the ball made by AddBall is called "Kippo" unless
    // a name is given.
    EXPECT_EQ(groundLog.lines, (std::vector<std::string>{"begin Kippo"}));
    EXPECT_TRUE(inFixedStep);
    EXPECT_EQ(transformY, bodyY) << "the transform is written back before the callbacks";
    EXPECT_EQ(seen.gameObject, stage.ground);
    EXPECT_EQ(seen.collider, stage.ground->GetComponent<BoxCollider2D>());
    EXPECT_EQ(seen.ownCollider, ball.GetComponent<CircleCollider2D>());
    EXPECT_EQ(seen.rigidbody, nullptr) << "the ground is static";
    EXPECT_NEAR(seen.normal.x, 0, 1e-4);
    // The normal points from the other collider to the receiver's own, so standing on something
    // gives a normal that points up.
    EXPECT_NEAR(seen.normal.y, 1, 1e-4) << "from the ground towards the ball";
    // Measured as the receiver's velocity against the other side, hence negative while the ball
    // falls.
    EXPECT_LT(seen.relativeVelocity.y, -1) << "the ball was falling onto the ground";
    ASSERT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.contacts[0].point.y, 0, 0.05);
}

// Game code reacts to a contact by destroying, moving and switching off what it touched; the
// world is unlocked by then, and each side still sees a begin followed by exactly one end.
TEST_F(ContactsTest, CallbacksMayDestroyMoveAndSwitchOffWhatTheyTouch) {
    GameObject& ball = stage.AddBall({0, 2});
    GameObject& crate = stage.AddBall({-5, 0.5f}, "Crate");
    GameObject& doomed = stage.AddBall({5, 0.5f}, "Doomed");
    ContactRecorder& ballLog = RecorderOn(ball);
    ContactRecorder& groundLog = RecorderOn(*stage.ground);
    ballLog.onBegin = [&](const Collision& collision) {
        // The ground carries all three balls, so switching off its collider ends the contacts of
        // the crate and the doomed ball as well as this one.
        collision.collider->SetEnabled(false);
        crate.transform().SetPosition({-5, 6, 0});
        engine.Destroy(doomed);
    };

    session.RunUntil([&] { return !ballLog.lines.empty(); }, 3);
    session.Frames(3);

    // The full list is compared here because the ball meets nothing but the ground. The ground
    // also hears of the other two balls, so its lines are counted by name.
    EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"begin Ground", "end Ground"}));
    EXPECT_EQ(groundLog.Count("begin Kippo"), 1);
    EXPECT_EQ(groundLog.Count("end Kippo"), 1);
    EXPECT_EQ(groundLog.Count("end Doomed"), 1) << "switched off with the ground, before the destruction";
    EXPECT_EQ(engine.Find("Doomed"), nullptr);
    // In three frames the crate has hardly begun to fall from 6. A value near 0.5 would mean that
    // the step's pose had overwritten the move.
    EXPECT_GT(crate.GetComponent<Rigidbody2D>()->position().y, 5.5f) << "moved in the callback, kept after the step";
    // The switched-off ground no longer holds anything up.
    session.Step(1.5);
    // The ground's top is at 0, so a crate below -1 has gone through where it was.
    EXPECT_LT(crate.transform().position().y, -1);
}

// One way for a ball to stop being in the zone.
struct LeaveCase {
    const char* name;
    std::function<void(ContactsTest&, GameObject& ball)> leave;
    // False where the ball's object is deactivated or destroyed, as it then gets no more
    // callbacks. The zone hears the exit in either case.
    bool ballSeesExit;
};

class TriggerLeaveTest : public ContactsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, EnterThenAStayEveryStepThenOneExit) {
    GameObject& ball = stage.AddBall({10, 0.5f});
    ContactRecorder& zoneLog = RecorderOn(*stage.speedUpZone);
    std::shared_ptr<std::vector<std::string>> ballLog = RecorderOn(ball).log;  // the ball may be destroyed
    std::vector<std::string>& ballLines = *ballLog;

    session.Frames(4);
    // Four frames give one enter and three stays: the step that reports the enter does not report
    // a stay too.
    EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"enter Kippo", "stay Kippo", "stay Kippo", "stay Kippo"}));
    // The ball also lands on the ground, and where that line falls among the others does not
    // matter here.
    std::erase(ballLines, "begin Ground");
    EXPECT_EQ(ballLines, (std::vector<std::string>{"enter SpeedUpZone", "stay SpeedUpZone", "stay SpeedUpZone",
                                                   "stay SpeedUpZone"}));

    GetParam().leave(*this, ball);
    session.Frames(3);
    EXPECT_EQ(zoneLog.Count("exit Kippo"), 1);
    // The frames after leaving must add no late stay and no second exit.
    EXPECT_EQ(zoneLog.lines.back(), "exit Kippo") << "nothing after the exit";
    EXPECT_EQ(std::count(ballLines.begin(), ballLines.end(), "exit SpeedUpZone"), GetParam().ballSeesExit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"RollsOut",
                  [](ContactsTest&, GameObject& ball) {
                      // Placed at x = 0, outside the zone around x = 10, so the overlap ends by
                      // position alone.
                      ball.transform().SetPosition({0, 0.5f, 0});
                  },
                  true},
        LeaveCase{
            "ZoneColliderSwitchedOff",
            [](ContactsTest& t, GameObject&) { t.stage.speedUpZone->GetComponent<BoxCollider2D>()->SetEnabled(false); },
            true},
        LeaveCase{"BallDeactivated", [](ContactsTest&, GameObject& ball) { ball.SetActive(false); }, false},
        LeaveCase{"BallDestroyed", [](ContactsTest& t, GameObject& ball) { t.engine.Destroy(ball); }, false},
        LeaveCase{"BallNotSimulated",
                  [](ContactsTest&, GameObject& ball) { ball.GetComponent<Rigidbody2D>()->SetSimulated(false); },
                  true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// A shape rebuilt around a resting ball (its object rescaled, its size set) ends the Box2D
// contact and starts a new one in the next step; for the game nothing happened.
TEST_F(ContactsTest, ReshapingWhatABallRestsInIsNoExit) {
    GameObject& ball = stage.AddBall({10, 0.5f});
    ContactRecorder& ballLog = RecorderOn(ball);
    session.Step(2);
    ASSERT_FALSE(ball.GetComponent<Rigidbody2D>()->IsAwake()) << "asleep: Box2D would not look at it again";
    stage.speedUpZone->GetComponent<BoxCollider2D>()->SetSize({5, 3});
    session.Frames(3);
    EXPECT_EQ(ballLog.Count("enter SpeedUpZone"), 1);
    EXPECT_EQ(ballLog.Count("exit SpeedUpZone"), 0);
    // Two seconds are 120 steps. The first one reports the enter, leaving 119 stays, and the three
    // frames after the resize add 3. The ball sleeps for part of that time, so stays must go on
    // for sleeping bodies, too.
    EXPECT_EQ(ballLog.Count("stay SpeedUpZone"), 120 - 1 + 3);

    // One per cent is enough to have the ground's shape rebuilt under the ball.
    stage.ground->transform().SetLocalScale({1.01f, 1, 1});
    session.Frames(3);
    EXPECT_EQ(ballLog.Count("begin Ground"), 1);
    EXPECT_EQ(ballLog.Count("end Ground"), 0);
    // The ball was neither dropped nor thrown up while its support was replaced.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// A place for the ball and the answers expected there from four different touch queries.
struct TouchCase {
    const char* name;
    // A function, because some spots depend on where the stage has put its objects.
    std::function<glm::vec2(PhysicsStage&)> spot;
    bool any;
    bool onDefault;
    bool onNonJumpable;
    bool withTriggers;
};

class TouchingTest : public ContactsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchingTest, SeesTouchesOnTheAskedLayers) {
    const TouchCase& row = GetParam();
    GameObject& ball = stage.AddBall(row.spot(stage));
    session.Frames(2);
    const auto& collider = *ball.GetComponent<CircleCollider2D>();
    int defaultMask = LayerRegistry::MaskOf(LayerRegistry::kDefault);
    int nonJumpableMask = stage.physics.layers().GetMask({"NonJumpable"});
    EXPECT_EQ(collider.IsTouchingLayers(), row.any);
    EXPECT_EQ(collider.IsTouchingLayers(defaultMask), row.onDefault);
    EXPECT_EQ(collider.IsTouchingLayers(nonJumpableMask), row.onNonJumpable);
    // The flag adds triggers to the query. Without it, a ball floating in a zone touches nothing,
    // as the row "InTheAirInsideAZone" shows.
    EXPECT_EQ(collider.IsTouchingLayers(LayerRegistry::kAllLayers, true), row.withTriggers);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, TouchingTest,
    ::testing::Values(
        TouchCase{"OnGround", [](PhysicsStage&) { return glm::vec2(0, 0.5f); }, true, true, false, true},
        TouchCase{"OnNonJumpableBlock", [](PhysicsStage& s) { return PhysicsStage::SpotOnTop(*s.nonJumpableBlock); },
                  true, false, true, true},
        TouchCase{"InTheAir", [](PhysicsStage&) { return glm::vec2(0, 5); }, false, false, false, false},
        TouchCase{"InTheAirInsideAZone", [](PhysicsStage&) { return glm::vec2(20, 2); }, false, false, false, true}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// A wall is a steep side of something that does not move when pushed: the stage's wall, not the
// ground, and not a loose crate the ball could push along.
TEST(WallTouchTest, AWallIsTouchedOnItsOwnSideOnlyAndALooseCrateIsNone) {
    const struct {
        const char* name;
        // The ball has a radius of 0.5, so a centre at 39.5 puts its right side at x = 40, against
        // the stage's wall.
        glm::vec2 ball;
        bool crate;  // a loose 1 m crate on the ground just right of the ball
        bool right, left, either;
    } cases[] = {
        {"on the ground against the wall", {39.5f, 0.5f}, false, true, false, true},
        {"in the air against the wall", {39.5f, 5}, false, true, false, true},
        {"on open ground", {0, 0.5f}, false, false, false, false},
        {"against a loose crate", {2, 0.5f}, true, false, false, false},
    };
    // Each case gets its own session and stage, so a crate from one case cannot be in the way of
    // another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::GameSession fresh;
        PhysicsStage here{fresh.engine()};
        if (c.crate) {
            fresh.engine().BuildBatch([&] {
                GameObject& crate = fresh.engine().CreateObject("Crate");
                // The ball at x = 2 reaches to 2.5, and a 1 m crate centred at 3 begins at 2.5, so
                // the two touch from the start.
                crate.transform().SetPosition({c.ball.x + 1, 0.5f, 0});
                crate.AddComponent<Rigidbody2D>();
                crate.AddComponent<BoxCollider2D>().SetSize({1, 1});
            });
        }
        const auto& collider = *here.AddBall(c.ball).GetComponent<CircleCollider2D>();
        fresh.Frames(2);
        // The ball must be touching something in each case, otherwise a "no wall" answer would
        // prove nothing.
        ASSERT_TRUE(collider.IsTouchingLayers());
        // The argument picks the side: 1 is right, -1 is left and 0 accepts either.
        EXPECT_EQ(collider.IsTouchingWall(1), c.right);
        EXPECT_EQ(collider.IsTouchingWall(-1), c.left);
        EXPECT_EQ(collider.IsTouchingWall(0), c.either);
    }
}

TEST_F(ContactsTest, TouchingOneColliderAndTheCallbacksOfAChildColliderReachTheBody) {
    // A body whose collider sits on a child: the child's and the body's objects both hear of it.
    GameObject* cart = nullptr;
    GameObject* wheel = nullptr;
    engine.BuildBatch([&] {
        cart = &engine.CreateObject("Cart");
        cart->transform().SetPosition({3, 2, 0});
        cart->AddComponent<Rigidbody2D>();
        wheel = &engine.CreateObject("Wheel", cart);
        // The cart is at (3, 2), so the wheel starts at (4, 1.5) and is the one part of the cart
        // that can hit the ground.
        wheel->transform().SetLocalPosition({1, -0.5f, 0});
        wheel->AddComponent<CircleCollider2D>().SetRadius(0.25f);
    });
    ContactRecorder& cartLog = RecorderOn(*cart);
    ContactRecorder& wheelLog = RecorderOn(*wheel);
    ContactRecorder& groundLog = RecorderOn(*stage.ground);
    session.Step(1);
    EXPECT_EQ(cartLog.lines, (std::vector<std::string>{"begin Ground"}));
    EXPECT_EQ(wheelLog.lines, (std::vector<std::string>{"begin Ground"}));
    // The ground is told of the object that holds the collider, the wheel, and hears of it once
    // although two objects on the other side are notified.
    EXPECT_EQ(groundLog.lines, (std::vector<std::string>{"begin Wheel"}));
    const auto& wheelCollider = *wheel->GetComponent<CircleCollider2D>();
    EXPECT_EQ(wheelCollider.attachedRigidbody(), cart->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(wheelCollider.IsTouching(*stage.ground->GetComponent<BoxCollider2D>()));
    EXPECT_FALSE(wheelCollider.IsTouching(*stage.wall->GetComponent<BoxCollider2D>()));
    // The wheel's centre rests one radius, 0.25, above the ground, however the cart may have
    // turned around it.
    EXPECT_NEAR(wheel->transform().position().y, 0.25f, 0.02f) << "the shape sits where the child is";
}

}  // namespace
}  // namespace kippo::testing
