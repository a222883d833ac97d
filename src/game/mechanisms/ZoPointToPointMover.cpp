/*
 * Drives a platform to its target once a ball's centre lies in its trigger zone. The trigger
 * callbacks set isTriggerEntered through StartFor; FixedUpdate then moves the transform one step
 * at a time and passes the same step to the riders. NextPosition works out that step for both the
 * move and Velocity, which the contact callbacks use to convert a rider's speed. A pause works by
 * setting the speed to 0, while a revive clears the flag.
 */
#include "game/mechanisms/ZoPointToPointMover.hpp"

#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

bool ZoPointToPointMover::isInArray(std::string_view tag) {
    for (const std::string& name : DataCentre::Balls) {
        if (name == tag) return true;
    }
    return false;
}

void ZoPointToPointMover::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoPointToPointMover::OnLevelRevive);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoPointToPointMover::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoPointToPointMover::OnLevelResume);
}

void ZoPointToPointMover::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoPointToPointMover::OnLevelRevive);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoPointToPointMover::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoPointToPointMover::OnLevelResume);
}

void ZoPointToPointMover::OnTriggerEnter2D(platform::Collider& other) {
    StartFor(other);
}

void ZoPointToPointMover::OnTriggerStay2D(platform::Collider& other) {
    // A ball that came at the zone from its side starts the ride once it has rolled onto it.
    if (!isTriggerEntered) StartFor(other);
}

void ZoPointToPointMover::StartFor(const platform::Collider& other) {
    if (!isInArray(other.gameObject().tag()) || !Holds(other)) return;
    // Stays set after arrival until a revive, so a platform at its target still runs
    // Move_To_Target_And_Stop on each step, which keeps its wheels off.
    isTriggerEntered = true;
    RotateWheels(true);
}

bool ZoPointToPointMover::Holds(const platform::Collider& ball) const {
    const platform::Rigidbody2D* body = ball.attachedRigidbody();
    glm::vec2 centre = body ? body->position() : glm::vec2(ball.transform().position());
    // The object may carry solid colliders as well; only the trigger ones count as the zone.
    for (const platform::Collider* zone : gameObject().GetComponents<platform::Collider>()) {
        if (zone->isTrigger() && zone->OverlapPoint(centre)) return true;
    }
    return false;
}

void ZoPointToPointMover::OnCollisionEnter2D(const platform::Collision& collision) {
    riders_.OnContactBegan(collision, Velocity());
}

void ZoPointToPointMover::OnCollisionExit2D(const platform::Collision& collision) {
    riders_.OnContactEnded(collision, Velocity());
}

void ZoPointToPointMover::FixedUpdate() {
    if (isTriggerEntered) Move_To_Target_And_Stop();
}

glm::vec3 ZoPointToPointMover::NextPosition() const {
    glm::vec3 here = transform().position();
    platform::GameObject* target = Target.Get();
    if (!target) return here;
    glm::vec3 there = target->transform().position();
    float distance = glm::distance(here, there);
    // An unchanged position is how Move_To_Target_And_Stop learns that there is no step to take.
    // Returning here also keeps the division by distance below away from 0.
    if (distance <= kArrivedDistance) return here;
    float step = speed / kStepsPerSpeedUnit;
    // At speed 4 a step is 4 / 75, about 0.053 units. At speed 150 it is 2, so from 1.8 units away
    // the platform lands on the target instead of passing it.
    return step >= distance ? there : here + (there - here) * (step / distance);
}

glm::vec2 ZoPointToPointMover::Velocity() const {
    if (!isTriggerEntered) return glm::vec2(0.0f);
    return glm::vec2(NextPosition() - transform().position()) / static_cast<float>(engine().time().fixedDeltaTime);
}

void ZoPointToPointMover::Move_To_Target_And_Stop() {
    platform::GameObject* target = Target.Get();
    if (!target) return;
    glm::vec3 here = transform().position();
    glm::vec3 next = NextPosition();
    if (next == here) {
        // Arrived (or held by a pause, whose speed is 0).
        if (glm::distance(here, target->transform().position()) <= kArrivedDistance) RotateWheels(false);
        return;
    }
    transform().SetPosition(next);
    riders_.Carry(glm::vec2(next - here));
}

void ZoPointToPointMover::OnLevelRevive() {
    isTriggerEntered = false;
    RotateWheels(false);
}

void ZoPointToPointMover::OnLevelPaused() {
    if (!isTriggerEntered) return;
    lastSpeed = speed;
    speed = 0;
    RotateWheels(false);
}

void ZoPointToPointMover::OnLevelResume() {
    // A mover that had not started saved nothing at the pause; lastSpeed, 0 at first, would
    // overwrite its speed.
    if (!isTriggerEntered) return;
    speed = lastSpeed;
    // An arrived mover switches them off again on its next step.
    RotateWheels(true);
}

}  // namespace kippo::game
