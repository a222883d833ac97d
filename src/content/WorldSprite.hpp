#pragma once

#include <glm/glm.hpp>

#include "platform/render/ShapeSprite.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::content {

// One more shape drawn at an object in the world, `offset` from its origin, in drawing order
// `order`. The drawings of the balls and the levels are made of these.
inline platform::ShapeSprite& AddSprite(platform::GameObject& object, platform::Shape shape, glm::vec2 size,
                                        glm::vec4 color, glm::vec2 offset, int order) {
    auto& sprite = object.AddComponent<platform::ShapeSprite>(std::move(shape), size, color);
    sprite.offset = offset;
    sprite.sortingOrder = order;
    return sprite;
}

}  // namespace kippo::content
