#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// Spins its object by `Rotation` (Euler degrees, about the object's own axes) on every physics
// step while enabled: wheels, turning bars, donut bodies. Switching the component on and off
// starts and stops the spin; other components write `Rotation` directly to change it.
class ZoObjectRotate : public platform::Component {
public:
    glm::vec3 Rotation{0.0f};

protected:
    void FixedUpdate() override;
};

}  // namespace kippo::game
