/*
 * Rolls a donut between its patrol points and counts its lives down to the kill. Pausing works
 * through Petrol, the same flag that switches the patrol on, so its earlier value is kept and put
 * back on resume.
 */
#include "game/enemies/Zo_DonutSimple.hpp"

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void Zo_DonutSimple::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &Zo_DonutSimple::OnGamePaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &Zo_DonutSimple::OnGameResume);
}

void Zo_DonutSimple::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &Zo_DonutSimple::OnGamePaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &Zo_DonutSimple::OnGameResume);
}

void Zo_DonutSimple::FixedUpdate() {
    if (!Petrol) return;
    platform::Rigidbody2D* body = mainRigidBody.Get();
    if (PatrolStep(body ? &body->gameObject() : nullptr, Point_left, Point_right, toward_firstPoint, speed,
                   Rotationspeed, rotateObject.Get()))
        toward_firstPoint = !toward_firstPoint;
}

void Zo_DonutSimple::EnemyHurt() {
    // A donut killed earlier in this frame is only waiting to be removed.
    if (Lives <= 0) return;
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyHurt");
    // With Lives at 2, the first hit stops here and the second goes on to the kill.
    if (--Lives > 0) return;
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyKilled");
    ZoObjectRotate* picture = rotateObject.Get();
    SpawnEffect(endingEffect, picture ? picture->transform().position() : transform().position());
    engine().Destroy(gameObject());
}

void Zo_DonutSimple::EnemyRangeCrossed() {
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyRangeCrossed");
}

void Zo_DonutSimple::OnGamePaused() {
    // A repeated pause would save the false set below, and the donut would stay put after the
    // resume.
    if (paused_) return;
    paused_ = true;
    patrolBeforePause_ = Petrol;
    Petrol = false;
    // Stopping the patrol leaves the last roll in place, so it is cleared here; the next patrol
    // step sets it again.
    if (ZoObjectRotate* picture = rotateObject.Get()) picture->Rotation = glm::vec3(0.0f);
}

void Zo_DonutSimple::OnGameResume() {
    // Without a pause before it, a resume could set a donut rolling that was meant to stand.
    if (!paused_) return;
    paused_ = false;
    Petrol = patrolBeforePause_;
}

}  // namespace kippo::game
