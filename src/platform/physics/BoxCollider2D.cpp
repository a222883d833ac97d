/*
 * Turns the box into one Box2D polygon by mapping its four corners into the body's space and
 * taking their convex hull. A new size rebuilds the shape.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <box2d/b2_polygon_shape.h>

#include <array>

#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PolygonShapes.hpp"

namespace kippo::platform {

void BoxCollider2D::SetSize(glm::vec2 size) {
    size_ = size;
    RebuildShapes();
}

void BoxCollider2D::BuildShapes(const Frame& toBody) {
    // With size (2, 1) and no offset the corners are (±1, ±0.5) before toBody scales, turns or
    // skews them.
    glm::vec2 half = 0.5f * size_;
    std::array<glm::vec2, 4> corners{};
    int i = 0;
    for (glm::vec2 sign : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        corners[i++] = toBody.Apply(offset() + sign * half);
    std::vector<glm::vec2> hull = polygon::UsableConvexHull(corners);
    if (hull.empty()) {
        ReportBadShape("a box needs a width and a height (its area is below one square centimetre)");
        return;
    }
    std::array<b2Vec2, 4> vertices{};
    for (size_t k = 0; k < hull.size(); ++k) vertices[k] = physics::ToB2(hull[k]);
    b2PolygonShape box;
    box.Set(vertices.data(), int(hull.size()));
    AddShape(box);
}

}  // namespace kippo::platform
