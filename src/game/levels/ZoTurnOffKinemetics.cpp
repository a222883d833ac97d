/*
 * Changes a list of bodies to a set kinematic mode when a ball enters the trigger, and can undo
 * that on a revive. StateChanged links the handlers: the trigger sets it, pause and resume act
 * only while it is set, and the revive clears it when it restores the bodies.
 */
#include "game/levels/ZoTurnOffKinemetics.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

void ZoTurnOffKinemetics::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoTurnOffKinemetics::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoTurnOffKinemetics::OnLevelResume);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoTurnOffKinemetics::OnLevelRevive);
}

void ZoTurnOffKinemetics::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoTurnOffKinemetics::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoTurnOffKinemetics::OnLevelResume);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoTurnOffKinemetics::OnLevelRevive);
}

void ZoTurnOffKinemetics::OnTriggerEnter2D(platform::Collider& other) {
    // Only the first ball counts until a revive clears the flag, so a second entry cannot
    // overwrite the remembered modes.
    if (StateChanged || !IsBall(other.gameObject())) return;
    StateChanged = true;
    changedAtCheckPoint = DataCentre::clearedCheckPoints;
    kinematicBefore_.clear();
    for (const auto& handle : toKenemtics) {
        platform::Rigidbody2D* body = handle.Get();
        // A missing body still adds an entry (false), which keeps the indices in step with
        // toKenemtics for the revive.
        kinematicBefore_.push_back(body && body->isKinematic());
    }
    SetAllKinematic(State);
}

void ZoTurnOffKinemetics::OnLevelPaused() {
    if (StateChanged) SetAllKinematic(true);
}

void ZoTurnOffKinemetics::OnLevelResume() {
    if (StateChanged) SetAllKinematic(false);
}

// A change made at checkpoint count 1 is undone by a revive at count 1, and the trigger can fire
// again; at count 2 it stays.
void ZoTurnOffKinemetics::OnLevelRevive() {
    // clearedCheckPoints only grows in an attempt: a lower count at the arrival means the ball
    // passed a checkpoint after it, and the revive starts past the change.
    if (!StateChanged || changedAtCheckPoint != DataCentre::clearedCheckPoints) return;
    StateChanged = false;
    for (size_t i = 0; i < toKenemtics.size() && i < kinematicBefore_.size(); ++i) {
        if (platform::Rigidbody2D* body = toKenemtics[i].Get()) body->SetKinematic(kinematicBefore_[i]);
    }
}

void ZoTurnOffKinemetics::SetAllKinematic(bool kinematic) {
    for (const auto& handle : toKenemtics) {
        if (platform::Rigidbody2D* body = handle.Get()) body->SetKinematic(kinematic);
    }
}

}  // namespace kippo::game
