#pragma once

#include "platform/physics/Joint2D.hpp"

namespace kippo::platform {

// Holds the two bodies in the pose they had when it tied them (a load hanging from a rope). With
// a frequency above zero the hold is springy instead of rigid.
class FixedJoint2D : public Joint2D {
public:
    float frequency() const { return frequency_; }
    float dampingRatio() const { return dampingRatio_; }
    void SetSpring(float frequencyHertz, float dampingRatio);

protected:
    b2Joint* CreateJoint(b2World& world, const Ends& ends) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace kippo::platform
