/*
 * Pins down how Rigidbody2D moves and how it stays in step with its object's transform. Tests
 * build a box through the fixture, push it or change its state, run whole frames through the
 * session and compare the result with hand-computed mechanics. PushTest covers forces and impulses
 * from a table of cases; the other tests cover bodies that are switched off, kinematic, placed by
 * their transform, asleep, or made of child colliders. Data flows both ways: a transform set by
 * the game places the body before the next step, and the step writes the body's pose back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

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
using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody2D;

// The expected values rest on a session frame running one physics step of this length.
constexpr float kStep = 1.0f / 60.0f;

// The engine and physics references point into the session, so the session has to stay declared
// before them.
struct BodiesTest : ::testing::Test {
    app::GameSession session;
    platform::Engine& engine = session.engine();
    platform::PhysicsWorld& physics = engine.Service<platform::PhysicsWorld>();

    // Object, body and collider are made in one batch, with mass and size set before the batch
    // ends. The pointer carries the body out of the lambda.
    Rigidbody2D& Box(glm::vec2 position, glm::vec2 size = {1, 1}, float mass = 1) {
        Rigidbody2D* body = nullptr;
        engine.BuildBatch([&] {
            GameObject& object = engine.CreateObject("Box");
            object.transform().SetPosition({position, 0});
            body = &object.AddComponent<Rigidbody2D>();
            body->SetMass(mass);
            object.AddComponent<BoxCollider2D>().SetSize(size);
        });
        return *body;
    }
};

// One push on a resting 2 kg box and the velocities expected after the given number of frames.
struct PushCase {
    const char* name;
    glm::vec2 size;
    std::function<void(Rigidbody2D&)> push;
    // Zero means the velocity is read right after the push, which is how an impulse is told from a
    // force.
    int steps;
    glm::vec2 velocity;
    float degreesPerSecond;
};

class PushTest : public BodiesTest, public ::testing::WithParamInterface<PushCase> {};

// A 2 kg box with no gravity: a force acts over the step, an impulse at once, and the set mass
// holds whatever the size of the shape.
TEST_P(PushTest, ChangesVelocityByTheLawOfItsMode) {
    const PushCase& row = GetParam();
    physics.SetGravity({0, 0});
    Rigidbody2D& box = Box({0, 10}, row.size, 2);
    // With gravity off this frame leaves the box at rest, so what is measured later comes from the
    // push alone.
    session.Frames(1);
    row.push(box);
    session.Frames(row.steps);
    EXPECT_NEAR(box.velocity().x, row.velocity.x, 1e-4);
    EXPECT_NEAR(box.velocity().y, row.velocity.y, 1e-4);
    EXPECT_NEAR(box.angularVelocity(), row.degreesPerSecond, 1e-2);
}

// Inertia of a 2 kg unit square about its centre: 2 * (1 + 1) / 12.
constexpr float kUnitSquareInertia = 2.0f * 2.0f / 12.0f;

// The inertia is 1/3, so an angular impulse of -1 gives -3 rad/s, about -171.9 degrees per second.
// A torque of 1 over one step gives 3/60 rad/s, and the extra factor 1 / (1 + kStep * 0.05) is the
// angular damping that Box2D applies during a step. The impulse cases run no step, so damping does
// not enter their numbers.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(PushCase{"ForceOverOneStep",
                               {1, 1},
                               [](Rigidbody2D& b) {
                                   // 10 N on 2 kg is 5 m/s², which over 1/60 s makes 0.0833 m/s.
                                   b.AddForce({10, 0});
                               },
                               1,
                               {10 / 2.0f * kStep, 0},
                               0},
                      PushCase{"ForceIsUsedUpByTheStep",
                               {1, 1},
                               [](Rigidbody2D& b) {
                                   // Three steps give the same 0.0833 m/s as one, because the
                                   // force is cleared after the step that used it. If it lasted,
                                   // the result would be 0.25.
                                   b.AddForce({10, 0});
                               },
                               3,
                               {10 / 2.0f * kStep, 0},
                               0},
                      PushCase{"ImpulseAtOnce",
                               {1, 1},
                               [](Rigidbody2D& b) {
                                   b.AddForce({10, 0}, ForceMode::Impulse);
                               },
                               0,
                               {5, 0},
                               0},
                      PushCase{"ImpulseOnABiggerBoxOfTheSameMass",
                               {3, 3},
                               [](Rigidbody2D& b) {
                                   // The shape has nine times the area of the unit box. Were the
                                   // mass taken from the area, the speed would drop well below the
                                   // 5 m/s that 10 / 2 gives.
                                   b.AddForce({10, 0}, ForceMode::Impulse);
                               },
                               0,
                               {5, 0},
                               0},
                      PushCase{"AngularImpulse",
                               {1, 1},
                               [](Rigidbody2D& b) { b.AddTorque(-1, ForceMode::Impulse); },
                               0,
                               {0, 0},
                               glm::degrees(-1 / kUnitSquareInertia)},
                      PushCase{"TorqueOverOneStep",
                               {1, 1},
                               [](Rigidbody2D& b) { b.AddTorque(1); },
                               1,
                               {0, 0},
                               glm::degrees(1 / kUnitSquareInertia * kStep) * (1 / (1 + kStep * 0.05f))},
                      PushCase{"ImpulseOffCentreAlsoSpins",
                               {1, 1},
                               [](Rigidbody2D& b) {
                                   // The push goes up at 0.5 m to the right of the centre. The
                                   // linear part is the same as for a central push, 10 / 2 = 5
                                   // m/s; the lever adds 0.5 * 10 / (1/3) = 15 rad/s
                                   // counter-clockwise, about 859 degrees per second.
                                   b.AddForceAtPosition({0, 10}, b.position() + glm::vec2(0.5f, 0), ForceMode::Impulse);
                               },
                               0,
                               {0, 5},
                               glm::degrees(0.5f * 10 / kUnitSquareInertia)}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

TEST_F(BodiesTest, ASwitchedOffBodyStandsStillAndKeepsItsVelocity) {
    Rigidbody2D& box = Box({0, 10});
    box.SetVelocity({5, 2});
    session.Frames(1);
    // Read after a frame, since gravity has already changed the {5, 2} that was set.
    glm::vec2 velocity = box.velocity();
    glm::vec2 position = box.position();

    box.SetSimulated(false);
    // The push comes while the body is off and must be dropped, not saved up for when it is
    // switched on again.
    box.AddForce({100, 0}, ForceMode::Impulse);
    session.Frames(30);
    EXPECT_EQ(box.position(), position);
    EXPECT_EQ(box.velocity(), velocity) << "kept exactly, pushes ignored";
    EXPECT_EQ(glm::vec2(box.transform().position()), position);

    box.SetSimulated(true);
    session.Frames(1);
    // The 30 frames spent switched off add nothing: the box moves by a single step, about 5 / 60 =
    // 0.083 m.
    EXPECT_NEAR(box.position().x, position.x + velocity.x * kStep, 1e-4) << "carries on as it was";
}

TEST_F(BodiesTest, AKinematicBodyHangsInTheAirAndMovesOnlyBySetVelocity) {
    Rigidbody2D& box = Box({0, 10}, {1, 1}, 2);
    session.Frames(10);
    // Makes sure the box is really falling, so that the zero velocity below shows SetKinematic
    // stopping it.
    ASSERT_LT(box.velocity().y, -1);

    box.SetKinematic(true);
    EXPECT_EQ(box.velocity(), glm::vec2(0, 0));
    glm::vec2 hung = box.position();
    box.AddForce({0, 100}, ForceMode::Impulse);
    session.Frames(30);
    // Compared exactly: even a tiny drift would mean that gravity or the impulse got through.
    EXPECT_EQ(box.position(), hung) << "neither gravity nor pushes move it";

    box.SetVelocity({1, 0});
    session.Frames(60);
    // 1 m/s over 60 frames of 1/60 s is 1 m.
    EXPECT_NEAR(box.position().x, hung.x + 1, 1e-3);
    EXPECT_NEAR(box.position().y, hung.y, 1e-5);

    box.SetKinematic(false);
    box.SetVelocity({0, 0});
    box.AddForce({0, 10}, ForceMode::Impulse);
    // 10 / 2 = 5 m/s: the 2 kg set at the start survive the time spent kinematic.
    EXPECT_NEAR(box.velocity().y, 5, 1e-4) << "dynamic again, with its own mass";
    // Ten frames gave more than 1 m/s of fall above, so gravity is over 6 m/s². A start of 5 m/s
    // upwards is then undone in less than 1.7 s, and 120 frames are 2 s.
    session.Frames(120);
    EXPECT_LT(box.position().y, hung.y) << "and falls again";
}

TEST_F(BodiesTest, SettingTheTransformPlacesTheBodyBeforeTheNextStep) {
    physics.SetGravity({0, 0});
    Rigidbody2D& box = Box({0, 0});
    box.SetVelocity({3, 0});
    session.Frames(1);
    box.transform().SetPosition({10, 20, 4});
    box.transform().SetEulerAngles({0, 0, 90});
    session.Frames(1);
    // The order is place first, step second: 10 + 3 / 60 = 10.05. Were the body's old pose written
    // over the transform, x would stay near 0.1.
    EXPECT_NEAR(box.position().x, 10 + 3 * kStep, 1e-4) << "placed, then moved on with its velocity";
    EXPECT_NEAR(box.position().y, 20, 1e-5);
    EXPECT_NEAR(box.rotation(), 90, 1e-3);
    EXPECT_EQ(box.velocity(), glm::vec2(3, 0));
    EXPECT_EQ(box.transform().position().z, 4) << "depth is the object's own";
}

TEST_F(BodiesTest, MovingAStaticColliderAwayDropsWhatRestedOnIt) {
    PhysicsStage stage(engine);
    GameObject* shelf = nullptr;
    engine.BuildBatch([&] {
        shelf = &engine.CreateObject("Shelf");
        // The shelf is 0.2 high, so its top is at 5.1 and a ball with its centre at 5.6 rests on
        // it.
        shelf->transform().SetPosition({0, 5, 0});
        shelf->AddComponent<BoxCollider2D>().SetSize({3, 0.2f});
    });
    GameObject& ball = stage.AddBall({0, 5.6f});
    session.Step(3);
    // Sleep is the hard part: Box2D does not simulate a sleeping body, so moving the static shelf
    // has to wake the ball or it would hang in the air.
    ASSERT_FALSE(ball.GetComponent<Rigidbody2D>()->IsAwake()) << "resting long enough to sleep";
    float rested = ball.transform().position().y;

    shelf->transform().SetPosition({20, 5, 0});
    session.Step(2);
    EXPECT_LT(ball.transform().position().y, rested - 4);
    EXPECT_NEAR(ball.transform().position().y, PhysicsStage::kBallRadius, 0.05f) << "down on the ground";

    // Placed against the sleeping ball from the side, it shoves the ball out instead of passing through.
    session.Step(2);
    ASSERT_FALSE(ball.GetComponent<Rigidbody2D>()->IsAwake());
    // The shelf is 3 wide, so its left end lies at kBallRadius - 0.1, which is 0.1 inside a ball
    // centred at x = 0. The ball must wake and be pushed to the left.
    shelf->transform().SetPosition({1.4f + PhysicsStage::kBallRadius, 0.5f, 0});
    session.Step(1);
    EXPECT_LT(ball.transform().position().x, -0.05f);
}

TEST_F(BodiesTest, MovingAChildColliderMovesItsShapeOnTheBody) {
    physics.SetGravity({0, 0});
    GameObject* child = nullptr;
    Rigidbody2D* body = nullptr;
    engine.BuildBatch([&] {
        GameObject& root = engine.CreateObject("Root");
        body = &root.AddComponent<Rigidbody2D>();
        child = &engine.CreateObject("Arm", &root);
        child->transform().SetLocalPosition({2, 0, 0});
        child->AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    });
    auto& arm = *child->GetComponent<BoxCollider2D>();
    session.Frames(1);
    EXPECT_TRUE(arm.OverlapPoint({2, 0}));
    // The body itself does not move here. The new local position has to rebuild the shape at its
    // new place on the body, leaving nothing at the old one.
    child->transform().SetLocalPosition({0, 3, 0});
    session.Frames(1);
    EXPECT_FALSE(arm.OverlapPoint({2, 0}));
    EXPECT_TRUE(arm.OverlapPoint({0, 3}));
    EXPECT_EQ(arm.attachedRigidbody(), body);
}

TEST_F(BodiesTest, TheTransformFollowsAndDrawingInterpolatesBetweenTheLastTwoSteps) {
    physics.SetGravity({0, 0});
    Rigidbody2D& box = Box({0, 0});
    box.SetVelocity({6, 0});
    box.SetAngularVelocity(60);
    // Interpolation needs two poses, the one before the last step and the one after it, so the box
    // runs two steps first.
    session.Frames(2);
    EXPECT_EQ(box.transform().position().x, box.position().x);
    EXPECT_NEAR(box.transform().eulerAngles().z, box.rotation(), 1e-3);
    // Where the box was one step earlier: 6 m/s over 1/60 s is 0.1 m back.
    float before = box.position().x - 6 * kStep;

    engine.StepFrame(0.5 * kStep);  // half a step: no physics step, drawing sits halfway
    EXPECT_NEAR(engine.time().interpolation, 0.5, 1e-6);
    EXPECT_NEAR(box.InterpolatedPosition().x, 0.5f * (before + box.position().x), 1e-5);
    // 60 degrees per second is 1 degree per step, so halfway is half a degree behind the body.
    EXPECT_NEAR(box.InterpolatedRotation(), box.rotation() - 0.5f, 1e-3);
}

TEST_F(BodiesTest, SwitchingOnlyTheBodyOffLeavesItsColliderStaticWhereItIs) {
    Rigidbody2D& box = Box({0, 10});
    auto& collider = *box.gameObject().GetComponent<BoxCollider2D>();
    session.Frames(10);
    glm::vec2 velocity = box.velocity();
    glm::vec2 where = box.position();

    // Disabling the component differs from SetSimulated(false): the collider stays in the world,
    // no longer belongs to a body and acts as static geometry.
    box.SetEnabled(false);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider.OverlapPoint(where));
    session.Frames(10);
    EXPECT_EQ(glm::vec2(box.transform().position()), where);

    box.SetEnabled(true);
    EXPECT_EQ(collider.attachedRigidbody(), &box);
    // Exact equality: the velocity is kept while the body is off, and the ten frames add no
    // gravity to it.
    EXPECT_EQ(box.velocity(), velocity);
}

}  // namespace
}  // namespace kippo::testing
