#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContactRecorder.hpp"
#include "GameSession.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "support/BitHash.hpp"
#include "support/PhysicsStage.hpp"

namespace kippo::testing {
namespace {

using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody2D;

// Rolls the ball right, then back left, with a jump now and then: input like a replay's.
class Steering : public platform::Component {
public:
    explicit Steering(float force) : force_(force) {}
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<Rigidbody2D>();
        ++steps_;
        body->AddForce({steps_ < 400 ? force_ : -force_, 0});
        if (steps_ % 90 == 0) body->AddForce({0, 6}, ForceMode::Impulse);
    }

private:
    float force_;
    int steps_ = 0;
};

// Every body's pose and velocity, bit for bit, and every callback the ball heard, after ten
// seconds of a stage with a pile of crates, a swinging chain and a steered ball.
std::uint64_t RunAndHash(float steeringForce) {
    app::GameSession session;
    platform::Engine& engine = session.engine();
    PhysicsStage stage(engine);
    engine.BuildBatch([&] {
        for (int i = 0; i < 30; ++i) {
            GameObject& crate = engine.CreateObject("Crate" + std::to_string(i));
            crate.transform().SetPosition({2 + float(i % 6) * 0.9f, 1 + float(i / 6) * 1.1f, 0});
            crate.transform().SetEulerAngles({0, 0, float(i * 7)});
            crate.AddComponent<Rigidbody2D>().SetMass(0.5f + 0.1f * float(i % 4));
            if (i % 2) {
                crate.AddComponent<platform::BoxCollider2D>().SetSize({0.8f, 0.8f});
            } else {
                crate.AddComponent<platform::CircleCollider2D>().SetRadius(0.4f);
            }
        }
        Rigidbody2D* previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            GameObject& link = engine.CreateObject("Link" + std::to_string(i));
            link.transform().SetPosition({25 + 0.8f * float(i), 8, 0});
            auto& body = link.AddComponent<Rigidbody2D>();
            link.AddComponent<platform::BoxCollider2D>().SetSize({0.8f, 0.2f});
            auto& hinge = link.AddComponent<platform::HingeJoint2D>();
            hinge.SetAnchor({-0.4f, 0});
            if (previous) hinge.SetConnectedBody(previous);
            previous = &body;
        }
    });
    GameObject& ball = stage.AddBall({0, 0.5f});
    ball.AddComponent<Steering>(steeringForce);
    ContactRecorder& heard = ball.AddComponent<ContactRecorder>();

    session.Frames(600);

    BitHash hash;
    for (Rigidbody2D* body : engine.FindObjectsOfType<Rigidbody2D>()) hash.Add(*body);
    for (const std::string& line : heard.lines) hash.Add(line);
    return hash.value;
}

TEST(DeterminismTest, TheSameRunGivesTheSameBodiesBitForBit) {
    std::uint64_t first = RunAndHash(3);
    // Different heap addresses for the second run: nothing may depend on where things live.
    std::vector<std::unique_ptr<char[]>> clutter;
    for (int i = 1; i < 300; ++i) clutter.push_back(std::make_unique<char[]>(size_t(i * 37 % 1000 + 1)));
    std::uint64_t second = RunAndHash(3);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, RunAndHash(3.001f)) << "the hash sees the bodies";
}

}  // namespace
}  // namespace kippo::testing
