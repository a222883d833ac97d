#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

// Each time its object is switched on, puts it at startingPosition: relative to the parent,
// or in the world when LocalTransform is false.
class PositionReseter : public platform::Component {
public:
    glm::vec3 startingPosition{0.0f};
    bool LocalTransform = true;

protected:
    void OnEnable() override {
        if (LocalTransform) {
            transform().SetLocalPosition(startingPosition);
        } else {
            transform().SetPosition(startingPosition);
        }
    }
};

}  // namespace kippo::game
