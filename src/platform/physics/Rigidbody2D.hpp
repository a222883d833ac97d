#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/scene/Component.hpp"

class b2Body;

namespace kippo::platform {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// Force: a continuous push in newtons, applied over the coming step. Impulse: an instant kick in
// newton-seconds that changes the velocity at once.
enum class ForceMode { Force, Impulse };

// A rigid body for its object. Colliders on the object and on its children (down to the next
// object with a body of its own) move with it. Its settings may be set before the object wakes;
// they take effect when the body is made.
//
// Positions are world metres, velocities metres per second; rotation and angular velocity are
// degrees (and degrees per second) about +z, like the transform's Euler angles. Torques are
// newton-metres and angular impulses newton-metre-seconds.
//
// The object's transform follows the body after every step; setting the transform moves the body
// before the next step (a placed body keeps its velocity).
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return bodyType_; }
    // Making a body kinematic stops it where it stands: a frozen body must not drift on with the
    // velocity it had. A kinematic body moves only by the velocity set on it, and pushes do nothing.
    void SetBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    // A body that is not simulated neither moves nor collides, but keeps its velocity values:
    // simulated again, it carries on as it was. Its contacts end when it is switched off.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // The body's mass is its own setting; its colliders give only the centre of mass and the
    // spread of the mass (rotational inertia). Must be positive.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping; zero or more.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose after the last step (its object's pose before it has a body).
    glm::vec2 position() const;
    float rotation() const;
    glm::vec2 worldCenterOfMass() const;
    // The pose between the last two steps that drawing uses (the engine's time().interpolation).
    glm::vec2 InterpolatedPosition() const;
    float InterpolatedRotation() const;
    glm::quat InterpolatedQuaternion() const;

    // Pushes act on dynamic, simulated bodies only; anything else ignores them.
    void AddForce(glm::vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    bool IsAwake() const;
    void WakeUp();
    const std::vector<Collider*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class Joint2D;
    friend class PhysicsWorld;

    void CreateBody();
    void DestroyBody();
    // Box2D resets mass from the shapes whenever they change; this puts the set mass back.
    void ApplyMass();
    void FollowTransform();
    void ReadBack();
    bool CanPush() const;

    BodyType bodyType_ = BodyType::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while there is no Box2D body, and across a switch-off.
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0;  // radians per second

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 currentPosition_{0.0f};
    float previousAngle_ = 0;  // radians
    float currentAngle_ = 0;
    float z_ = 0;  // the object's depth, which the plane does not know
    // The rotation last written to the transform and its exact angle, so placing the object by
    // position alone does not round the body's angle.
    glm::quat writtenRotation_{1, 0, 0, 0};
    float writtenAngle_ = 0;
};

}  // namespace kippo::platform
