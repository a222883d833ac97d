#include "game/mechanisms/ZoPointToPointMover.hpp"

#include "game/state/DataCentre.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/Collider.hpp"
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
    if (!isInArray(other.gameObject().tag())) return;
    isTriggerEntered = true;
    RotateWheels(true);
}

void ZoPointToPointMover::FixedUpdate() {
    if (isTriggerEntered) Move_To_Target_And_Stop();
}

void ZoPointToPointMover::Move_To_Target_And_Stop() {
    platform::GameObject* target = Target.Get();
    if (!target) return;
    glm::vec3 here = transform().position();
    glm::vec3 there = target->transform().position();
    float distance = glm::distance(here, there);
    if (distance > kArrivedDistance) {
        float step = speed / kStepsPerSpeedUnit;
        // Never beyond the target, however fast.
        transform().SetPosition(step >= distance ? there : here + (there - here) * (step / distance));
    } else {
        RotateWheels(false);
    }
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
    if (!isTriggerEntered) return;
    speed = lastSpeed;
    // An arrived mover switches them off again on its next step.
    RotateWheels(true);
}

}  // namespace kippo::game
