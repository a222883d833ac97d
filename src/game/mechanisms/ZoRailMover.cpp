/*
 * Runs a cart from its first collision to its end point. Two flags hold the state: neither set
 * means waiting, startMoving alone running, both paused, Stoped alone finished. FixedUpdate moves
 * the cart only while it runs and passes the same step to the riders. Velocity gives that step as
 * a speed, so the contact callbacks see 0 for a standing cart.
 */
#include "game/mechanisms/ZoRailMover.hpp"

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

void ZoRailMover::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoRailMover::OnLevelRevive);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoRailMover::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoRailMover::OnLevelResume);
}

void ZoRailMover::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoRailMover::OnLevelRevive);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoRailMover::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoRailMover::OnLevelResume);
}

void ZoRailMover::OnCollisionEnter2D(const platform::Collision& collision) {
    // Comes before startMoving is set, so the touch that starts the cart is still measured against
    // a standing one and keeps its velocity.
    riders_.OnContactBegan(collision, Velocity());
    if (Stoped) return;
    startMoving = true;
    RotateWheels(true);
}

void ZoRailMover::OnCollisionExit2D(const platform::Collision& collision) {
    riders_.OnContactEnded(collision, Velocity());
}

platform::Transform& ZoRailMover::Cart() const {
    platform::Transform* cart = transform().parent();
    return cart ? *cart : transform();
}

glm::vec3 ZoRailMover::Step() const {
    // Along the cart's own x axis, however it is turned.
    return (Cart().rotation() * glm::vec3(1, 0, 0)) * (kStepPerForce * XForce);
}

glm::vec2 ZoRailMover::Velocity() const {
    if (Stoped || !startMoving) return glm::vec2(0.0f);
    return glm::vec2(Step()) / static_cast<float>(engine().time().fixedDeltaTime);
}

void ZoRailMover::FixedUpdate() {
    if (Stoped || !startMoving) return;
    // Only a running cart stops at its end: one sent back to waiting there by a revive must still
    // start from its start when a reset brings it back a moment later.
    if (platform::GameObject* end = endingPoint.Get()) {
        float x = transform().position().x;
        float endX = end->transform().position().x;
        // Tested before the move, so the cart can end slightly past the point: unturned, with
        // XForce 1 and the end at 10, it goes from 9.98 to 10.03 and stops on the next step.
        if ((XForce > 0 && x >= endX) || (XForce < 0 && x <= endX)) {
            Stoped = true;
            startMoving = false;
            RotateWheels(false);
            return;
        }
    }
    glm::vec3 step = Step();
    Cart().Translate(step);
    riders_.Carry(glm::vec2(step));
}

void ZoRailMover::OnLevelRevive() {
    Stoped = false;
    startMoving = false;
    RotateWheels(false);
}

void ZoRailMover::OnLevelPaused() {
    if (!startMoving) return;
    Stoped = true;
    RotateWheels(false);
}

void ZoRailMover::OnLevelResume() {
    // A cart that reached its end has startMoving false, so a resume leaves Stoped set and does
    // not send it off again.
    if (!startMoving) return;
    Stoped = false;
    RotateWheels(true);
}

}  // namespace kippo::game
