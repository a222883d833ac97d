/*
 * Eases a card's scale and position towards goals that the activate and deactivate calls merely
 * set, so neither call moves it at once.
 */
#include "game/menus/EpisodeSubController.hpp"

#include "game/menus/SetShown.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

void EpisodeSubController::FixedUpdate() {
    platform::Transform& t = transform();
    // From nothing, the scale goes to 0.036, then to about 0.071, with ever smaller gains.
    t.SetLocalScale(glm::mix(t.localScale(), glm::vec3(Activate ? 1.0f : 0.0f), kScaleShare));
    t.SetLocalPosition(glm::mix(t.localPosition(), target, kMoveShare));
    if (platform::Button* own = button.Get(); own && own->interactable() != Activate) own->SetInteractable(Activate);
}

void EpisodeSubController::ActivateAtPostion(glm::vec3 t) {
    target = t;
    Activate = true;
    Invoke("EnableEffect", kEffectDelay, [this] { EnableEffect(); });
}

void EpisodeSubController::DeactivateAtPosition(glm::vec3 t) {
    // Cancelled before hiding, or a card centred under 1.5 s ago would light up while leaving.
    CancelInvoke("EnableEffect");
    DisableEffect();
    Activate = false;
    target = t;
}

void EpisodeSubController::EnableEffect() {
    SetShown(Effects.Get(), true);
}

void EpisodeSubController::DisableEffect() {
    SetShown(Effects.Get(), false);
}

}  // namespace kippo::game
