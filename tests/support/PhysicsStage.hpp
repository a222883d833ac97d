#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::testing {

// A small physics level shared by tests and benchmarks: a long ground whose top is y = 0, a wall
// on the right, a block on the layer "NonJumpable" and a block tagged "Enemy" on the left, the
// trigger zones "SpeedUp" and "JumpUp" and the trigger pool "Liquid" on the right, all standing on
// the ground. A ball put at (0, kBallRadius) rests on open ground; rolling right it passes the
// zones in that order and meets the wall. Header-only so that bench/ can include it by path.
class PhysicsStage {
public:
    static constexpr float kBallRadius = 0.5f;

    explicit PhysicsStage(platform::Engine& engine)
        : engine(engine), physics(engine.Service<platform::PhysicsWorld>()) {
        nonJumpableLayer = physics.layers().Add("NonJumpable");
        engine.BuildBatch([&] {
            ground = &Block("Ground", {10, -0.5f}, {80, 1});
            wall = &Block("Wall", {40.5f, 5}, {1, 10});
            nonJumpableBlock = &Block("NonJumpableBlock", {-10, 0.5f}, {4, 1});
            nonJumpableBlock->SetLayer(nonJumpableLayer);
            enemyBlock = &Block("EnemyBlock", {-20, 0.5f}, {1, 1});
            enemyBlock->SetTag("Enemy");
            speedUpZone = &Zone("SpeedUpZone", "SpeedUp", {10, 1.5f}, {4, 3});
            jumpUpZone = &Zone("JumpUpZone", "JumpUp", {20, 1.5f}, {4, 3});
            liquidPool = &Zone("LiquidPool", "Liquid", {32, 1.5f}, {6, 3});
        });
    }

    // A dynamic ball the way ball templates are built: body and circle on the ball's own object.
    platform::GameObject& AddBall(glm::vec2 position, std::string tag = "Kippo", float radius = kBallRadius) {
        platform::GameObject* made = nullptr;
        engine.BuildBatch([&] {
            made = &engine.CreateObject(tag);
            made->SetTag(tag);
            made->transform().SetPosition({position, 0});
            made->AddComponent<platform::Rigidbody2D>();
            made->AddComponent<platform::CircleCollider2D>().SetRadius(radius);
        });
        return *made;
    }

    // Where a ball of `radius` rests on top of one of the stage's blocks.
    static glm::vec2 SpotOnTop(const platform::GameObject& block, float radius = kBallRadius) {
        const auto* box = block.GetComponent<platform::BoxCollider2D>();
        glm::vec2 centre(block.transform().position());
        return {centre.x, centre.y + 0.5f * box->size().y + radius};
    }

    platform::Engine& engine;
    platform::PhysicsWorld& physics;
    int nonJumpableLayer = -1;
    platform::GameObject* ground = nullptr;
    platform::GameObject* wall = nullptr;
    platform::GameObject* nonJumpableBlock = nullptr;
    platform::GameObject* enemyBlock = nullptr;
    platform::GameObject* speedUpZone = nullptr;
    platform::GameObject* jumpUpZone = nullptr;
    platform::GameObject* liquidPool = nullptr;

private:
    platform::GameObject& Block(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        platform::GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition({centre, 0});
        object.AddComponent<platform::BoxCollider2D>().SetSize(size);
        return object;
    }

    platform::GameObject& Zone(const std::string& name, const std::string& tag, glm::vec2 centre, glm::vec2 size) {
        platform::GameObject& object = Block(name, centre, size);
        object.SetTag(tag);
        object.GetComponent<platform::BoxCollider2D>()->SetTrigger(true);
        return object;
    }
};

}  // namespace kippo::testing
