#pragma once

#include "platform/physics/PathCollider2D.hpp"

namespace kippo::platform {

// A solid polygon from one outline (either winding, concave allowed, not crossing itself). Box2D
// takes only small convex pieces, so the outline is split. A unit square until points are set.
class PolygonCollider2D : public PathCollider2D {
public:
    PolygonCollider2D() : PathCollider2D({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {}

protected:
    void BuildShapes(const Frame& toBody) override;
};

}  // namespace kippo::platform
