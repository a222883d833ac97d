#pragma once

#include "platform/physics/PathCollider2D.hpp"

namespace kippo::platform {

// An open chain of line segments through its points. It collides from both sides and has no
// inside, so it adds no mass to a body. A unit segment along x until points are set.
class EdgeCollider2D : public PathCollider2D {
public:
    EdgeCollider2D() : PathCollider2D({{-0.5f, 0.0f}, {0.5f, 0.0f}}) {}

protected:
    void BuildShapes(const Frame& toBody) override;
};

}  // namespace kippo::platform
