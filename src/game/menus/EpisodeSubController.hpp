#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Button.hpp"

namespace kippo::game {

// One episode card of the carousel. On every physics step it grows towards full size while it
// is the centred card (shrinks to nothing otherwise) and glides towards its target position,
// each by a fixed share of the remaining way, so the motion eases out. Its effects come on
// 1.5 s after it was last centred.
class EpisodeSubController : public platform::Component {
public:
    static constexpr float kScaleShare = 0.036f;
    static constexpr float kMoveShare = 0.1625f;
    static constexpr double kEffectDelay = 1.5;

    bool Activate = false;  // the centred card
    glm::vec3 target{0, 0, 0};
    platform::Handle<platform::GameObject> Effects;  // may be unset
    // The card's own button: it takes taps and keys only while the card is centred, so a card
    // that shrank away cannot be chosen blind.
    platform::Handle<platform::Button> button;

    void ActivateAtPostion(glm::vec3 t);
    void DeactivateAtPosition(glm::vec3 t);
    void EnableEffect();
    void DisableEffect();

protected:
    void FixedUpdate() override;
};

}  // namespace kippo::game
