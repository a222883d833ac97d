/*
 * Hands the shape to the painter under its object's screen matrix, the origin moved by the offset.
 */
#include "platform/render/ShapeSprite.hpp"

#include "platform/render/Painter.hpp"

namespace kippo::platform {

void ShapeSprite::Draw(Painter& painter, const Frame& frame) {
    glm::mat3 m = frame.toScreen;
    m[2] = frame.toScreen * glm::vec3(offset, 1);
    painter.DrawShape(shape, size, m, color);
}

}  // namespace kippo::platform
