/*
 * Blasts an armed bomb at its first contact and removes the whole object shortly after.
 */
#include "game/enemies/ZoBombMainBody.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void ZoBombMainBody::OnEnable() {
    if (!cam.Get()) {
        if (CameraManager* found = engine().FindObjectOfType<CameraManager>()) cam = *found;
    }
}

void ZoBombMainBody::OnCollisionEnter2D(const platform::Collision& collision) {
    Zo_DonutBomb* bomb = donut.Get();
    // Contacts before arming return without setting exploded_, so they do not use up the blast.
    if (!bomb || !bomb->Attacked || exploded_) return;
    exploded_ = true;
    if (!BlastEffect.empty()) engine().Instantiate(BlastEffect, transform().position());
    if (CameraManager* camera = cam.Get()) camera->ShakeCamera();
    // Only the contact that sets off the blast is judged: if that was the ground, a ball touching
    // next fails nothing.
    if (collision.gameObject && IsBall(*collision.gameObject)) TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelFailed");
    if (platform::GameObject* whole = gameObject().parent()) engine().Destroy(*whole, kRemoveDelay);
}

}  // namespace kippo::game
