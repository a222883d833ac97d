/*
 * Gives Box2D one circle, scaled and placed by the frame from collider to body. A new radius
 * rebuilds it.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <box2d/b2_circle_shape.h>

#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PolygonShapes.hpp"

namespace kippo::platform {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    RebuildShapes();
}

void CircleCollider2D::BuildShapes(const Frame& toBody) {
    float radius = radius_ * toBody.LengthScale();
    // The negated comparison also catches a NaN radius, and the second test an infinite one.
    if (!(radius >= polygon::kWeldDistance) || !std::isfinite(radius)) {
        ReportBadShape("a circle needs a radius of at least " + std::to_string(polygon::kWeldDistance));
        return;
    }
    b2CircleShape circle;
    circle.m_p = physics::ToB2(toBody.Apply(offset()));
    circle.m_radius = radius;
    AddShape(circle);
}

}  // namespace kippo::platform
