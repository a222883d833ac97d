/*
 * Keeps the limit and motor settings in degrees and hands them to Box2D in radians. The setters
 * store the values and also change a live joint in place, while CreateJoint applies the stored
 * ones at each tie, so settings made while untied are kept.
 */
#include "platform/physics/HingeJoint2D.hpp"

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace kippo::platform {

void HingeJoint2D::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits_ = use;
    // Box2D requires lower <= upper, so swapped arguments are sorted: 90 and -45 become -45 to 90.
    lowerAngle_ = std::min(lowerDegrees, upperDegrees);
    upperAngle_ = std::max(lowerDegrees, upperDegrees);
    // Changed in place rather than through Rebuild, which would take the current pose as the new
    // zero angle.
    if (auto* hinge = static_cast<b2RevoluteJoint*>(joint())) {
        hinge->EnableLimit(use);
        hinge->SetLimits(glm::radians(lowerAngle_), glm::radians(upperAngle_));
    }
}

void HingeJoint2D::SetMotor(bool use, float degreesPerSecond, float maxTorque) {
    useMotor_ = use;
    motorSpeed_ = degreesPerSecond;
    maxMotorTorque_ = std::max(0.0f, maxTorque);
    if (auto* hinge = static_cast<b2RevoluteJoint*>(joint())) {
        hinge->EnableMotor(use);
        hinge->SetMotorSpeed(glm::radians(motorSpeed_));
        hinge->SetMaxMotorTorque(maxMotorTorque_);
    }
}

float HingeJoint2D::jointAngle() const {
    auto* hinge = static_cast<const b2RevoluteJoint*>(joint());
    return hinge ? glm::degrees(hinge->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* hinge = static_cast<const b2RevoluteJoint*>(joint());
    return hinge ? glm::degrees(hinge->GetJointSpeed()) : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Ends& ends) {
    b2RevoluteJointDef def;
    SetEnds(def, ends);
    def.enableLimit = useLimits_;
    def.lowerAngle = glm::radians(lowerAngle_);
    def.upperAngle = glm::radians(upperAngle_);
    def.enableMotor = useMotor_;
    def.motorSpeed = glm::radians(motorSpeed_);
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

}  // namespace kippo::platform
