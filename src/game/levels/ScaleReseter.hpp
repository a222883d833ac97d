#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

// Each time its object is switched on, sets its scale relative to the parent to startingScale.
class ScaleReseter : public platform::Component {
public:
    glm::vec3 startingScale{1.0f};

protected:
    void OnEnable() override { transform().SetLocalScale(startingScale); }
};

}  // namespace kippo::game
