/*
 * Splits the outline, taken in the body's frame, into convex pieces and hands each to AddShape as
 * one Box2D polygon; an outline that yields no piece is reported and adds nothing.
 */
#include "platform/physics/PolygonCollider2D.hpp"

#include <box2d/b2_polygon_shape.h>

#include <array>

#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PolygonShapes.hpp"

namespace kippo::platform {

void PolygonCollider2D::BuildShapes(const Frame& toBody) {
    std::vector<std::vector<glm::vec2>> parts = polygon::SplitIntoConvexParts(PointsInBody(toBody));
    if (parts.empty()) {
        ReportBadShape("a polygon needs at least three points that enclose an area, without crossing itself");
        return;
    }
    for (const auto& part : parts) {
        // UsableConvexHull has already limited each piece to kMaxVertices points, so the fixed
        // array is large enough.
        std::array<b2Vec2, polygon::kMaxVertices> vertices{};
        for (size_t k = 0; k < part.size(); ++k) vertices[k] = physics::ToB2(part[k]);
        b2PolygonShape piece;
        piece.Set(vertices.data(), int(part.size()));
        AddShape(piece);
    }
}

}  // namespace kippo::platform
