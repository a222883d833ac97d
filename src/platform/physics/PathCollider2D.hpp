#pragma once

#include <vector>

#include "platform/physics/Collider.hpp"

namespace kippo::platform {

// The base of the colliders drawn through a list of points (polygons and edges), in the object's
// own space and shifted by the collider's offset.
class PathCollider2D : public Collider {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    explicit PathCollider2D(std::vector<glm::vec2> points) : points_(std::move(points)) {}
    // The points in body space.
    std::vector<glm::vec2> PointsInBody(const Frame& toBody) const;

private:
    std::vector<glm::vec2> points_;
};

}  // namespace kippo::platform
