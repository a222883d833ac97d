/*
 * Remembers an object's local pose in Start and writes it back after a revive. The revive handler
 * reaches OnReset only through a delayed Invoke, and the component listens only while it is
 * enabled.
 */
#include "game/levels/OnReviveReseter.hpp"

#include "game/core/GameManager.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

void OnReviveReseter::Start() {
    StartingPosition = transform().localPosition();
    StartingRotation = transform().localRotation();
}

void OnReviveReseter::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &OnReviveReseter::OnLevelRevive);
}

void OnReviveReseter::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &OnReviveReseter::OnLevelRevive);
}

void OnReviveReseter::OnLevelRevive() {
    // Never inside the revive event itself: each revive schedules its own reset.
    Invoke("OnReset", AfterTime, [this] { OnReset(); });
}

void OnReviveReseter::OnReset() {
    // An object without a body skips this step and still gets its position and rotation back.
    if (auto* body = gameObject().GetComponent<platform::Rigidbody2D>()) body->SetVelocity(glm::vec2(0.0f));
    transform().SetLocalPosition(StartingPosition);
    transform().SetLocalRotation(StartingRotation);
}

}  // namespace kippo::game
