#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace kippo::platform {

class PhysicsWorld;
class Rigidbody2D;

// The base of the 2D joints. A joint ties the Rigidbody2D on its own object to `connectedBody`,
// or to a fixed point in the world when there is none. Switching the component off releases the
// bodies; switching it on ties them again where they stand. A joint whose bodies are missing or
// switched off waits and ties them once both are there.
//
// A joint pulled harder than `breakForce` (newtons) or twisted harder than `breakTorque`
// (newton-metres) breaks: it lets go at once and its component is destroyed at the end of the frame.
//
// Anchors are in the bodies' own space (metres, unscaled). With autoConfigureConnectedAnchor the
// connected anchor is put where the own anchor lies when the joint ties.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    // Null ties the body to the world.
    void SetConnectedBody(Rigidbody2D* body);
    glm::vec2 anchor() const { return anchor_; }
    void SetAnchor(glm::vec2 anchor);
    glm::vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(glm::vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // Whether the two tied bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    // The joint holds its bodies together right now.
    bool connected() const { return joint_ != nullptr; }
    bool broken() const { return broken_; }
    // What the joint did in the last step.
    glm::vec2 reactionForce() const;
    float reactionTorque() const;

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

protected:
    Joint2D() = default;

    struct Ends {
        b2Body* a;  // the own body
        b2Body* b;  // the connected body, or the world's
        glm::vec2 localAnchorA;
        glm::vec2 localAnchorB;
        float referenceAngle;  // b's angle minus a's when tied, radians
        bool collide;
    };
    virtual b2Joint* CreateJoint(b2World& world, const Ends& ends) = 0;
    // Fills the part every Box2D joint definition shares.
    template <class Definition>
    static void SetEnds(Definition& def, const Ends& ends) {
        def.bodyA = ends.a;
        def.bodyB = ends.b;
        def.localAnchorA = {ends.localAnchorA.x, ends.localAnchorA.y};
        def.localAnchorB = {ends.localAnchorB.x, ends.localAnchorB.y};
        def.referenceAngle = ends.referenceAngle;
        def.collideConnected = ends.collide;
    }
    b2Joint* joint() const { return joint_; }
    // Ties the bodies again with the current settings.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool TryConnect();
    void Disconnect();
    void Break();

    Handle<Rigidbody2D> connectedBody_;
    bool hasConnectedBody_ = false;
    glm::vec2 anchor_{0.0f};
    glm::vec2 connectedAnchor_{0.0f};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool broken_ = false;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
};

}  // namespace kippo::platform
