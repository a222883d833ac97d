/*
 * Ties and releases the Box2D joint behind a joint component. Enabling registers it with the
 * PhysicsWorld and tries to tie at once; if an end is missing, the world tries again at each fixed
 * step. Setters that shape the joint store their value and rebuild a live joint, while an untied
 * one picks the value up when it ties.
 */
#include "platform/physics/Joint2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {

Joint2D::~Joint2D() {
    // world_ stays set after OnDisable, so this may repeat its work; both calls do nothing the
    // second time.
    if (world_) {
        Disconnect();
        world_->RemoveJoint(*this);
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    world_ = &engine().Service<PhysicsWorld>();
    world_->AddJoint(*this);
    TryConnect();
}

void Joint2D::OnDisable() {
    Disconnect();
    world_->RemoveJoint(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Kept apart from the handle, so that a connected body that is gone leaves the joint waiting
    // instead of tying it to the world.
    hasConnectedBody_ = body != nullptr;
    Rebuild();
}

void Joint2D::SetAnchor(glm::vec2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(glm::vec2 anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigure_ = automatic;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Rebuild();
}

void Joint2D::Rebuild() {
    if (!joint_) return;
    Disconnect();
    TryConnect();
}

bool Joint2D::TryConnect() {
    if (joint_ || broken_ || !world_ || !isActiveAndEnabled()) return joint_ != nullptr;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body_) return false;
    b2Body* other = nullptr;
    if (hasConnectedBody_) {
        Rigidbody2D* connected = connectedBody_.Get();
        if (!connected || !connected->body_ || connected == own) return false;
        other = connected->body_;
    } else {
        other = &world_->GroundBody();
    }
    // Tied where their objects stand now: a body placed by hand this frame has not been moved to
    // its transform yet, and tying it at its old pose would hold it there for good.
    own->FollowTransform();
    if (hasConnectedBody_) connectedBody_->FollowTransform();
    b2Body* body = own->body_;
    // With the anchor at (0, 1) on an unrotated body at (2, 3), the joint ties to the world at (2,
    // 4).
    if (autoConfigure_)
        connectedAnchor_ = physics::ToGlm(other->GetLocalPoint(body->GetWorldPoint(physics::ToB2(anchor_))));
    Ends ends{body, other, anchor_, connectedAnchor_, other->GetAngle() - body->GetAngle(), enableCollision_};
    joint_ = CreateJoint(world_->world(), ends);
    // Lets the world's listener find this component and clear joint_ when Box2D destroys the joint
    // itself.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    return true;
}

void Joint2D::Disconnect() {
    if (!joint_) return;
    // Destroying a joint wakes both bodies, so a released load starts to fall at once.
    world_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::Break() {
    Disconnect();
    // The component stays registered until it is destroyed; this flag keeps the next step from
    // tying it again.
    broken_ = true;
    engine().Destroy(*this);
}

glm::vec2 Joint2D::reactionForce() const {
    if (!joint_) return {0, 0};
    // Box2D keeps impulses, and the inverse step turns them into forces: 0.4 Ns over a 0.02 s step
    // is 20 N.
    return physics::ToGlm(joint_->GetReactionForce(float(1.0 / engine().time().fixedDeltaTime)));
}

float Joint2D::reactionTorque() const {
    if (!joint_) return 0;
    return joint_->GetReactionTorque(float(1.0 / engine().time().fixedDeltaTime));
}

}  // namespace kippo::platform
