/*
 * Patrols a donut between two points, speeds it up for a leg when a ball is ahead, and takes it
 * through its lives. The range call may raise the speed, and reaching a patrol end turns the donut
 * round and restores it. The direction flag therefore serves both the patrol and the choice to
 * charge.
 */
#include "game/enemies/Zo_DonutHalmet.hpp"

#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void Zo_DonutHalmet::OnEnable() {
    // ResetSpeed goes back to these values at every patrol end, so a change made to speed alone
    // later lasts no longer than the current leg.
    startingSpeed = speed;
    startingRotationSpeed = Rotationspeed;
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &Zo_DonutHalmet::OnLevelPaused);
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &Zo_DonutHalmet::OnLevelResume);
}

void Zo_DonutHalmet::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelPaused", this, &Zo_DonutHalmet::OnLevelPaused);
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelResume", this, &Zo_DonutHalmet::OnLevelResume);
}

void Zo_DonutHalmet::FixedUpdate() {
    if (levelPaused) {
        // Nothing needs saving here: the first patrol step after the pause sets the roll again.
        if (ZoObjectRotate* picture = rotateObject.Get()) picture->Rotation = glm::vec3(0.0f);
        return;
    }
    if (!Petrol) return;
    platform::Rigidbody2D* body = mainRigidBody.Get();
    if (PatrolStep(body ? &body->gameObject() : nullptr, Point_left, Point_right, toward_firstPoint, speed,
                   Rotationspeed, rotateObject.Get())) {
        toward_firstPoint = !toward_firstPoint;
        // A charge lasts one patrol leg.
        ResetSpeed();
    }
}

glm::vec3 Zo_DonutHalmet::EffectPlace() const {
    ZoObjectRotate* picture = rotateObject.Get();
    return picture ? picture->transform().position() : transform().position();
}

void Zo_DonutHalmet::EnemyHurt() {
    if (Lives <= 0) return;  // killed earlier in this frame, waiting to be removed
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyHurt");
    --Lives;
    SpawnEffect(endingEffect, EffectPlace());
    if (Lives != 0) {
        // The helmet is gone: show the bare donut instead of every other picture.
        ZoObjectRotate* picture = rotateObject.Get();
        platform::GameObject* bare = SimpleDonutSprite.Get();
        if (picture && bare) {
            // The bare donut has to be among these children, or the loop would hide them all.
            for (platform::Transform* child : picture->transform().children())
                child->gameObject().SetActive(&child->gameObject() == bare);
        }
        return;
    }
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyKilled");
    SpawnEffect(endingEffect, EffectPlace());
    engine().Destroy(gameObject());
}

void Zo_DonutHalmet::EnemyRangeCrossed(bool enterFromLeft) {
    if (isCharging) return;
    // Set even when no charge follows, so the event goes out once per leg, however long the ball
    // stays in range.
    isCharging = true;
    TriggerEvent(EnumUtil::ENEMY_EVENT, "EnemyRangeCrossed");
    // Heading for Point_left with the ball on the left, both flags are true and the donut charges;
    // with the ball behind it, they differ and it keeps its pace.
    if (Lives > 1 && toward_firstPoint == enterFromLeft) IncreaseSpeed();
}

// Multiplies the current values, so a second call before ResetSpeed would compound: 10, 20, 40.
void Zo_DonutHalmet::IncreaseSpeed() {
    speed *= speedOffset;
    Rotationspeed *= speedOffset;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound("EnemyRangeCrossed", 0, EffectPlace());
}

void Zo_DonutHalmet::ResetSpeed() {
    isCharging = false;
    speed = startingSpeed;
    Rotationspeed = startingRotationSpeed;
}

}  // namespace kippo::game
