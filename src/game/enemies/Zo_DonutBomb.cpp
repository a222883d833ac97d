/*
 * Throws a donut at a ball once and holds it still in the air while the level is paused. The range
 * call repeats for as long as a ball stays in range, so JumpAttack lets just the first one
 * through; pause and resume also do nothing until it is set. Pause saves spin and velocity in
 * members that resume writes back.
 */
#include "game/enemies/Zo_DonutBomb.hpp"

#include "game/core/GameManager.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

void Zo_DonutBomb::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &Zo_DonutBomb::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &Zo_DonutBomb::OnLevelResume);
}

void Zo_DonutBomb::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &Zo_DonutBomb::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &Zo_DonutBomb::OnLevelResume);
}

void Zo_DonutBomb::EnemyRangeCrossed(bool enterFromLeft) {
    if (JumpAttack) return;
    platform::Log::Info("Jump Attack");
    JumpAttack = true;
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyRangeCrossed");
    ZoObjectRotate* spin = rotateAbleObject.Get();
    // A ball on the left needs a leftward jump: a bounceAngle of 0.5 becomes -0.5, and a JumpForce
    // of 175 then gives the impulse (-87.5, 175).
    if (enterFromLeft) bounceAngle = -bounceAngle;
    if (spin) spin->Rotation = {0.0f, 0.0f, enterFromLeft ? kJumpSpin : -kJumpSpin};
    if (platform::Rigidbody2D* body = mainBody.Get())
        body->AddForce(glm::vec2(bounceAngle, 1.0f) * JumpForce, platform::ForceMode::Impulse);
    if (platform::GameObject* range = RangeCollider.Get()) range->SetActive(false);
    Invoke("SetAttack", kArmingDelay, [this] { SetAttack(); });
}

void Zo_DonutBomb::OnLevelPaused() {
    // A second pause in a row would save the zeroed spin and velocity over the real ones.
    if (!JumpAttack || frozen_) return;
    frozen_ = true;
    if (ZoObjectRotate* spin = rotateAbleObject.Get()) {
        DonutRotation = spin->Rotation;
        spin->Rotation = glm::vec3(0.0f);
    }
    if (platform::Rigidbody2D* body = mainBody.Get()) {
        LastVelocity = glm::vec3(body->velocity(), 0.0f);
        body->SetKinematic(true);
        body->SetVelocity({0.0f, 0.0f});
    }
}

void Zo_DonutBomb::OnLevelResume() {
    if (!JumpAttack || !frozen_) return;
    frozen_ = false;
    if (ZoObjectRotate* spin = rotateAbleObject.Get()) spin->Rotation = DonutRotation;
    if (platform::Rigidbody2D* body = mainBody.Get()) {
        body->SetKinematic(false);
        body->SetVelocity(glm::vec2(LastVelocity));
    }
}

}  // namespace kippo::game
