/*
 * Turns the collider's points into two-sided Box2D segments in body space, one between each two
 * neighbouring kept points, so four kept points give three segments. Fewer than two leave the
 * collider without a shape.
 */
#include "platform/physics/EdgeCollider2D.hpp"

#include <box2d/b2_edge_shape.h>

#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PolygonShapes.hpp"

namespace kippo::platform {

void EdgeCollider2D::BuildShapes(const Frame& toBody) {
    std::vector<glm::vec2> chain;
    for (glm::vec2 q : PointsInBody(toBody)) {
        if (!physics::IsFinite(q)) continue;
        // Segments shorter than Box2D's tolerance would give contacts without a direction.
        if (!chain.empty() && glm::length(q - chain.back()) <= polygon::kWeldDistance) continue;
        // The distance is measured from the last kept point, so a run of tiny steps still adds a
        // point once it has gone far enough.
        chain.push_back(q);
    }
    if (chain.size() < 2) {
        ReportBadShape("an edge needs at least two points apart");
        return;
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        b2EdgeShape segment;
        segment.SetTwoSided(physics::ToB2(chain[i]), physics::ToB2(chain[i + 1]));
        AddShape(segment);
    }
}

}  // namespace kippo::platform
