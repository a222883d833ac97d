#pragma once

#include <vector>

#include "platform/physics/Collider.hpp"

namespace kippo::platform {

// A solid polygon from one outline (either winding, concave allowed, not crossing itself),
// shifted by the collider's offset. Box2D takes only small convex pieces, so the outline is split.
class PolygonCollider2D : public Collider {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void BuildShapes(const Frame& toBody) override;

private:
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace kippo::platform
