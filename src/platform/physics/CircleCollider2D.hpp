#pragma once

#include "platform/physics/Collider.hpp"

namespace kippo::platform {

// A disc around the collider's offset; the radius grows with the larger scale axis.
class CircleCollider2D : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Frame& toBody) override;

private:
    float radius_ = 0.5f;
};

}  // namespace kippo::platform
