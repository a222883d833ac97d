#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

// Each time its object is switched on, turns it to startingRotation (Euler degrees): relative
// to the parent, or in the world when LocalTransform is false.
class RotationRester : public platform::Component {
public:
    glm::vec3 startingRotation{0.0f};
    bool LocalTransform = true;

protected:
    void OnEnable() override {
        if (LocalTransform) {
            transform().SetLocalEulerAngles(startingRotation);
        } else {
            transform().SetEulerAngles(startingRotation);
        }
    }
};

}  // namespace kippo::game
