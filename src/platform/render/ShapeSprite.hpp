#pragma once

#include <glm/glm.hpp>

#include "platform/render/Drawable.hpp"
#include "platform/render/Shape.hpp"

namespace kippo::platform {

// A picture drawn from a shape at its object's pose: the balls, platforms, stars and scenery.
// Several sprites on one object are drawn in the order they were added.
class ShapeSprite : public Drawable {
public:
    ShapeSprite() = default;
    ShapeSprite(Shape shape, glm::vec2 size, glm::vec4 color) : shape(std::move(shape)), size(size), color(color) {}

    Shape shape;
    glm::vec2 size{1, 1};         // local units
    glm::vec2 offset{0, 0};       // of the shape's centre from the object's origin
    glm::vec4 color{1, 1, 1, 1};  // settable at any time: fades change its alpha

    void Draw(Painter& painter, const Frame& frame) override;
};

}  // namespace kippo::platform
