/*
 * Switches a body between kinematic and dynamic as the level pauses and resumes. Start looks the
 * body up once, and both event handlers go through that stored handle.
 */
#include "game/levels/ZoRigidBodyPause.hpp"

#include "game/core/GameManager.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void ZoRigidBodyPause::Start() {
    rigid = gameObject().GetComponent<platform::Rigidbody2D>();
}

void ZoRigidBodyPause::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoRigidBodyPause::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoRigidBodyPause::OnLevelResume);
}

void ZoRigidBodyPause::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &ZoRigidBodyPause::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &ZoRigidBodyPause::OnLevelResume);
}

void ZoRigidBodyPause::OnLevelPaused() {
    // The handle is read anew at each event, so a body not yet looked up or already gone is
    // skipped.
    if (platform::Rigidbody2D* body = rigid.Get()) body->SetKinematic(true);
}

void ZoRigidBodyPause::OnLevelResume() {
    if (platform::Rigidbody2D* body = rigid.Get()) body->SetKinematic(false);
}

}  // namespace kippo::game
