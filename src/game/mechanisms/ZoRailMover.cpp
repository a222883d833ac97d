#include "game/mechanisms/ZoRailMover.hpp"

#include "game/core/GameManager.hpp"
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

void ZoRailMover::OnCollisionEnter2D(const platform::Collision&) {
    if (Stoped) return;
    startMoving = true;
    RotateWheels(true);
}

void ZoRailMover::FixedUpdate() {
    if (Stoped) return;
    if (platform::GameObject* end = endingPoint.Get()) {
        float x = transform().position().x;
        float endX = end->transform().position().x;
        if ((XForce > 0 && x >= endX) || (XForce < 0 && x <= endX)) {
            Stoped = true;
            startMoving = false;
            RotateWheels(false);
        }
    }
    if (!startMoving) return;
    platform::Transform* cart = transform().parent();
    if (!cart) cart = &transform();
    // Along the cart's own x axis, however it is turned.
    glm::vec3 along = cart->rotation() * glm::vec3(1, 0, 0);
    cart->Translate(along * (kStepPerForce * XForce));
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
    if (!startMoving) return;
    Stoped = false;
    RotateWheels(true);
}

}  // namespace kippo::game
