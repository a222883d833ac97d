#pragma once

#include <vector>

#include "platform/physics/Collider.hpp"

namespace kippo::platform {

// An open chain of line segments through its points, shifted by the collider's offset. It collides
// from both sides and has no inside, so it adds no mass to a body.
class EdgeCollider2D : public Collider {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void BuildShapes(const Frame& toBody) override;

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace kippo::platform
