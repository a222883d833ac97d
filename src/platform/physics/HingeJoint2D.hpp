#pragma once

#include "platform/physics/Joint2D.hpp"

namespace kippo::platform {

// Lets the two bodies turn freely about the shared anchor (a chain link, a wheel), optionally
// within angle limits and driven by a motor. Angles are degrees, counted from the pose at which
// the joint tied the bodies.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits() const { return useLimits_; }
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(bool use, float lowerDegrees, float upperDegrees);
    bool useMotor() const { return useMotor_; }
    float motorSpeed() const { return motorSpeed_; }
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMotor(bool use, float degreesPerSecond, float maxTorque);

    // The connected body's turn relative to the own body.
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* CreateJoint(b2World& world, const Ends& ends) override;

private:
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
};

}  // namespace kippo::platform
