/*
 * Stores the points and rebuilds the shapes when they change.
 */
#include "platform/physics/PathCollider2D.hpp"

namespace kippo::platform {

void PathCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    RebuildShapes();
}

std::vector<glm::vec2> PathCollider2D::PointsInBody(const Frame& toBody) const {
    std::vector<glm::vec2> placed;
    placed.reserve(points_.size());
    // The offset is added before the frame applies, so it turns and scales with the object.
    for (glm::vec2 p : points_) placed.push_back(toBody.Apply(offset() + p));
    return placed;
}

}  // namespace kippo::platform
