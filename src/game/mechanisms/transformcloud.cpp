/*
 * Slides a cloud along local x and wraps it round.
 */
#include "game/mechanisms/transformcloud.hpp"

#include <glm/glm.hpp>

#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

void transformcloud::Update() {
    glm::vec3 local = transform().localPosition();
    local.x = glm::mix(local.x, min, 0.01f * static_cast<float>(engine().time().deltaTime));
    // Easing alone never quite reaches `min`, hence the margin: with -35 the jump comes below -33.
    if (local.x < min + 2) local.x = max;
    transform().SetLocalPosition(local);
}

}  // namespace kippo::game
