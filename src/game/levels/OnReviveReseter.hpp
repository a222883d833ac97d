#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// Puts its object back where it stood when the level started, AfterTime seconds after each
// revive: its local position and rotation, and a body's velocity to rest (its spin is kept).
// The delay counts game time, so a pause in between does not hold the reset back.
class OnReviveReseter : public platform::Component {
public:
    glm::vec3 StartingPosition{0.0f};        // local, taken when started
    glm::quat StartingRotation{1, 0, 0, 0};  // local, taken when started
    float AfterTime = 0;

    void OnLevelRevive();
    void OnReset();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kippo::game
