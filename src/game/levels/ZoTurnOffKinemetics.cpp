#include "game/levels/ZoTurnOffKinemetics.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

void ZoTurnOffKinemetics::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoTurnOffKinemetics::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoTurnOffKinemetics::OnLevelResume);
}

void ZoTurnOffKinemetics::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoTurnOffKinemetics::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoTurnOffKinemetics::OnLevelResume);
}

void ZoTurnOffKinemetics::OnTriggerEnter2D(platform::Collider& other) {
    if (StateChanged || !IsBall(other.gameObject())) return;
    StateChanged = true;
    SetAllKinematic(State);
}

void ZoTurnOffKinemetics::OnLevelPaused() {
    if (StateChanged) SetAllKinematic(true);
}

void ZoTurnOffKinemetics::OnLevelResume() {
    if (StateChanged) SetAllKinematic(false);
}

void ZoTurnOffKinemetics::SetAllKinematic(bool kinematic) {
    for (const auto& handle : toKenemtics) {
        if (platform::Rigidbody2D* body = handle.Get()) body->SetKinematic(kinematic);
    }
}

}  // namespace kippo::game
