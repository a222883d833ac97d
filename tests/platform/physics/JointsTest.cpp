/*
 * Checks that hinge and fixed joints hold bodies together, that they let go when switched off,
 * overloaded or left without a body, and that they tie bodies where they stand. BuildRope lays out
 * the scene for the rope tests, which then run simulated time through the session and compare
 * heights with the built ones. The tests add no ground, so whatever comes loose falls freely,
 * about 4.9 units in the first second. The limits for falling are set below that distance, while
 * the limits for holding are a tenth of a unit or tighter.
 */
#include <gtest/gtest.h>

#include "GameSession.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/FixedJoint2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::testing {
namespace {

using platform::BoxCollider2D;
using platform::FixedJoint2D;
using platform::GameObject;
using platform::HingeJoint2D;
using platform::Rigidbody2D;

// A short rope as levels build them: links hinged one below the other, the first to the world,
// and a load held by a fixed joint on the last link.
struct JointsTest : ::testing::Test {
    app::GameSession session;
    // Bound to the session's engine, so session has to be declared first: members are initialised
    // in the order of declaration.
    platform::Engine& engine = session.engine();
    // Filled from the top down by BuildRope; the engine creates the objects and these pointers
    // only find them again.
    std::vector<GameObject*> links;
    GameObject* load = nullptr;
    FixedJoint2D* loadJoint = nullptr;

    Rigidbody2D& BodyOf(GameObject* object) { return *object->GetComponent<Rigidbody2D>(); }
    HingeJoint2D& HingeOf(GameObject* object) { return *object->GetComponent<HingeJoint2D>(); }

    // Needs a count of at least 1, because the load is tied to links.back(). With 4 links the
    // centres are at y = 9.5, 8.5, 7.5 and 6.5, and the load is at 10 - 4 - 0.5 = 5.5.
    void BuildRope(int count) {
        engine.BuildBatch([&] {
            for (int i = 0; i < count; ++i) {
                GameObject& link = engine.CreateObject("Link" + std::to_string(i));
                link.transform().SetPosition({0, 10 - 0.5f - float(i), 0});
                link.AddComponent<Rigidbody2D>().SetMass(0.2f);
                link.AddComponent<BoxCollider2D>().SetSize({0.2f, 1});
                auto& hinge = link.AddComponent<HingeJoint2D>();
                // The top end of a link 1 unit tall. For link 1 at y = 8.5 that is y = 9, which is
                // also the bottom end of link 0, so neighbours meet without a gap.
                hinge.SetAnchor({0, 0.5f});
                // The current link is pushed only afterwards, so links.back() is still the one
                // above it.
                if (i > 0) hinge.SetConnectedBody(&BodyOf(links.back()));
                links.push_back(&link);
            }
            load = &engine.CreateObject("Load");
            load->transform().SetPosition({0, 10 - float(count) - 0.5f, 0});
            load->AddComponent<Rigidbody2D>().SetMass(3);
            load->AddComponent<BoxCollider2D>();
            loadJoint = &load->AddComponent<FixedJoint2D>();
            loadJoint->SetConnectedBody(&BodyOf(links.back()));
        });
    }
};

TEST_F(JointsTest, ARopeHoldsItsLoad) {
    BuildRope(4);
    session.Step(2);
    for (GameObject* link : links) EXPECT_TRUE(HingeOf(link).connected()) << link->name();
    EXPECT_TRUE(loadJoint->connected());
    // 5.5 is the height the load was built at, so the rope may neither stretch nor sag by more
    // than a tenth of a unit.
    EXPECT_NEAR(load->transform().position().y, 5.5f, 0.1f);
    EXPECT_NEAR(BodyOf(load).velocity().y, 0, 0.05f);
}

TEST_F(JointsTest, SwitchingAHingeOffCutsTheRopeThereAndTheLoadFalls) {
    BuildRope(4);
    session.Step(1);
    // Each link carries the hinge to the one above it, so this cuts between links 1 and 2: links 2
    // and 3 go down with the load, links 0 and 1 stay.
    HingeOf(links[2]).SetEnabled(false);
    EXPECT_FALSE(HingeOf(links[2]).connected());
    session.Step(1);
    EXPECT_LT(load->transform().position().y, 5.5f - 3) << "load and the links below the cut fall";
    EXPECT_LT(links[3]->transform().position().y, 6.5f - 3);
    EXPECT_NEAR(links[1]->transform().position().y, 8.5f, 0.1f) << "links above the cut still hang";
    EXPECT_TRUE(loadJoint->connected()) << "the load is still on its link";
}

TEST_F(JointsTest, SwitchingTheFixedJointOffReleasesTheLoadAndOnTiesItWhereItIs) {
    BuildRope(2);
    session.Step(1);
    loadJoint->SetEnabled(false);
    // Half a second of free fall is about 1.2 units, just past the 1 unit that the check asks for.
    session.Step(0.5);
    float fallen = load->transform().position().y;
    EXPECT_LT(fallen, 7.5f - 1);
    EXPECT_NEAR(links[1]->transform().position().y, 8.5f, 0.1f);

    // Kinematic before the joint comes back: gravity no longer moves the load, so fallen is still
    // the height to expect half a second later.
    BodyOf(load).SetKinematic(true);
    loadJoint->SetEnabled(true);
    EXPECT_TRUE(loadJoint->connected());
    session.Step(0.5);
    EXPECT_NEAR(load->transform().position().y, fallen, 1e-4) << "tied where it stood, not pulled back";
}

// A load put back by hand and tied in the same frame, as a revive hangs a rope again: the joint
// must hold it where it was put, not where its body stood before.
TEST_F(JointsTest, AJointTiesABodyPlacedThisFrameWhereItWasPlaced) {
    BuildRope(2);
    session.Step(1);
    loadJoint->SetEnabled(false);
    session.Step(1);
    ASSERT_LT(load->transform().position().y, 7.5f - 2);
    load->transform().SetPosition({0, 7.5f, 0});
    // A second of falling leaves the body with a speed of nearly 10 units a second, which the
    // joint would otherwise have to stop as well as holding the weight.
    BodyOf(load).SetVelocity({0, 0});
    loadJoint->SetEnabled(true);
    session.Step(1);
    EXPECT_NEAR(load->transform().position().y, 7.5f, 0.1f);
}

TEST_F(JointsTest, AnOverloadedJointBreaksAndIsDestroyedAtTheEndOfTheFrame) {
    BuildRope(2);
    loadJoint->SetBreakForce(10);  // the 3 kg load weighs about 29 N
    // The raw loadJoint pointer cannot tell whether the joint still exists; the handle turns false
    // once it is destroyed.
    platform::Handle<FixedJoint2D> joint(loadJoint);
    // Stepped directly, so the broken joint can be looked at before the frame ends.
    auto& physics = engine.Service<platform::PhysicsWorld>();
    // Stops at the step that breaks the joint. The limit of ten steps makes a joint that never
    // breaks fail the check below instead of looping for ever.
    for (int i = 0; i < 10 && !joint->broken(); ++i) physics.FixedStep(engine.time().fixedDeltaTime);
    EXPECT_TRUE(joint->broken());
    EXPECT_FALSE(joint->connected());
    session.Frames(1);
    EXPECT_FALSE(joint) << "destroyed at the end of the frame";
    session.Step(1);
    EXPECT_LT(load->transform().position().y, 7.5f - 3);
}

TEST_F(JointsTest, AJointWaitsForItsBodiesAndLetsGoWhenOneIsDestroyed) {
    GameObject* anchorObject = nullptr;
    GameObject* swing = nullptr;
    engine.BuildBatch([&] {
        anchorObject = &engine.CreateObject("Anchor");
        anchorObject->transform().SetPosition({0, 10, 0});
        anchorObject->AddComponent<Rigidbody2D>().SetBodyType(platform::BodyType::Static);
        // Switched off before the batch ends, so the hinge starts out with a connected body it
        // cannot be tied to yet.
        anchorObject->SetActive(false);
        swing = &engine.CreateObject("Swing");
        swing->transform().SetPosition({2, 10, 0});
        swing->AddComponent<Rigidbody2D>();
        swing->AddComponent<platform::CircleCollider2D>();
        auto& hinge = swing->AddComponent<HingeJoint2D>();
        // Puts the hinge point at (2 - 2, 10) = (0, 10), the anchor's own position, so a tied
        // swing stays 2 units away from it.
        hinge.SetAnchor({-2, 0});
        hinge.SetConnectedBody(anchorObject->GetComponent<Rigidbody2D>());
    });
    HingeJoint2D& hinge = HingeOf(swing);
    session.Frames(5);
    EXPECT_FALSE(hinge.connected()) << "its connected body is switched off";

    // Put back where it started, then tied once the anchor is there.
    swing->transform().SetPosition({2, 10, 0});
    anchorObject->SetActive(true);
    session.Step(1.5);
    EXPECT_TRUE(hinge.connected());
    EXPECT_NEAR(glm::length(glm::vec2(swing->transform().position()) - glm::vec2(0, 10)), 2, 0.05f);

    engine.Destroy(*anchorObject);
    session.Frames(1);
    EXPECT_FALSE(hinge.connected());
    session.Step(2);
    EXPECT_LT(swing->transform().position().y, 0) << "free to fall";
}

}  // namespace
}  // namespace kippo::testing
