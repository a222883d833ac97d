/*
 * Ties one Box2D body to a scene object's transform while the component is enabled. Settings and
 * velocities are also kept in fields, so they can be set with no body and go into the next one
 * CreateBody makes. FollowTransform carries a pose set on the transform into Box2D, and ReadBack
 * carries the solved pose out again; the written rotation and angle let both recognise a pose that
 * has not changed. Angles are radians inside and degrees in the public getters and setters.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Joint2D.hpp"
#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

bool CheckSetting(const Rigidbody2D& body, std::string_view what, float value, bool positive) {
    // Infinity would pass either comparison, so finiteness is tested as well. Zero is accepted for
    // drag but not for mass.
    if (std::isfinite(value) && (positive ? value > 0 : value >= 0)) return true;
    Log::Error("body of \"" + body.gameObject().name() + "\": " + std::string(what) + " must be " +
               (positive ? "above zero" : "zero or more") + ", not " + std::to_string(value));
    return false;
}

bool CheckVector(const Rigidbody2D& body, std::string_view what, glm::vec2 value) {
    if (physics::IsFinite(value)) return true;
    Log::Error("body of \"" + body.gameObject().name() + "\": " + std::string(what) + " is not a finite vector");
    return false;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally done in OnDisable; this covers a body freed without being switched off.
    if (body_) DestroyBody();
}

void Rigidbody2D::OnEnable() {
    world_ = &engine().Service<PhysicsWorld>();
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
    // Comes last because callbacks may change anything: by now the body is gone and its remaining
    // colliders are attached elsewhere.
    world_->DeliverPending();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    glm::vec3 position = transform().position();
    glm::quat rotation = transform().rotation();
    float angle = physics::PlanarAngle(rotation);
    if (!physics::IsFinite(glm::vec2(position)) || !std::isfinite(angle)) {
        // With body_ left null, the getters fall back to the stored fields and the transform, and
        // the setters only store.
        Log::Error("body of \"" + gameObject().name() + "\" has no finite position; it is left out");
        return;
    }
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = physics::ToB2(glm::vec2(position));
    def.angle = angle;
    def.linearVelocity = physics::ToB2(velocity_);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = simulated_;
    // A raw pointer to this component, so the body must not outlive it; OnDisable and the
    // destructor both see to that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);

    z_ = position.z;
    // Both ends of the interpolation start at the same pose, so the first frames don't show the
    // body sliding in from somewhere else.
    previousPosition_ = currentPosition_ = glm::vec2(position);
    previousAngle_ = currentAngle_ = angle;
    writtenRotation_ = rotation;
    writtenAngle_ = angle;
    world_->AddBody(*this);

    // Colliders that woke before the body (or kept on while it was off) move onto it.
    std::vector<GameObject*> pending{&gameObject()};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        for (Collider* collider : object->GetComponents<Collider>()) {
            // The nearest enabled body wins: if a child object has its own body, the colliders
            // below that child stay with it.
            if (collider->body_ && collider->rigidbody_ != this && PhysicsWorld::BodyFor(*collider) == this)
                collider->RebuildShapes();
        }
        for (Transform* child : object->transform().children()) pending.push_back(&child->gameObject());
    }
    // Has to follow the loop above, since centre and inertia are summed over the colliders now on
    // this body.
    ApplyMass();
    world_->ConnectPendingJoints();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // The solver changes only the body's velocity, not the fields. Saving it here lets a body that
    // is switched off and on again carry on with the same motion.
    velocity_ = physics::ToGlm(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity();
    // Box2D would free the joints with the body behind their components' backs.
    for (b2JointEdge* edge = body_->GetJointList(); edge;) {
        // Read before Disconnect, because the edge is part of the joint and goes when the joint is
        // destroyed.
        b2JointEdge* next = edge->next;
        reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer)->Disconnect();
        edge = next;
    }
    std::vector<Collider*> attached;
    // Detach and Attach may change colliders_, so both loops run over a list of their own.
    attached.swap(colliders_);
    for (Collider* collider : attached) collider->Detach();
    world_->world().DestroyBody(body_);
    body_ = nullptr;
    world_->RemoveBody(*this);
    // Colliders that stay on (only the body was switched off) become static, or join a body further up.
    for (Collider* collider : attached) {
        // An object about to be destroyed is passed over, as its colliders would get new shapes
        // only to lose them.
        if (collider->isActiveAndEnabled() && !collider->gameObject().destroyPending()) collider->Attach();
    }
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || bodyType_ != BodyType::Dynamic) return;
    // Computed here rather than by Box2D (whose shapes have no density) so that no collider
    // geometry can trip Box2D's checks, and so the set mass holds whatever the shapes weigh.
    float shapeMass = 0;
    b2Vec2 weighted(0, 0);
    float shapeInertia = 0;
    for (const Collider* collider : colliders_) {
        for (const b2Fixture* fixture : collider->fixtures_) {
            if (fixture->IsSensor()) continue;
            b2MassData data;
            fixture->GetShape()->ComputeMass(&data, 1.0f);
            shapeMass += data.mass;
            weighted += data.mass * data.center;
            shapeInertia += data.I;
        }
    }
    // These values stand when there is no solid shape: the centre lies at the body's origin, and
    // zero inertia means torque cannot turn it.
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    data.I = 0;
    if (shapeMass > 0) {
        data.center = (1.0f / shapeMass) * weighted;
        float offsetSquared = b2Dot(data.center, data.center);
        float centred = shapeInertia - shapeMass * offsetSquared;
        if (centred > 0) {
            float inertia = centred * (mass_ / shapeMass) + mass_ * offsetSquared;
            // Box2D requires a positive inertia about the centre after its own subtraction.
            if (inertia - mass_ * offsetSquared > 0) data.I = inertia;
        }
    }
    body_->SetMassData(&data);
}

void Rigidbody2D::FollowTransform() {
    if (!body_) return;
    glm::vec3 position = transform().position();
    glm::quat rotation = transform().rotation();
    // A quaternion holds no whole turns: a body at 370 degrees would read back as 10. For a
    // rotation nobody has changed, the stored angle is therefore used as it is.
    float angle = rotation == writtenRotation_
                      ? writtenAngle_
                      : physics::NearestEquivalentAngle(physics::PlanarAngle(rotation), body_->GetAngle());
    glm::vec2 planar(position);
    if (!physics::IsFinite(planar) || !std::isfinite(angle)) {
        Log::Error("body of \"" + gameObject().name() + "\" was placed at a position that is not finite; it stays");
        return;
    }
    // Stored before the early return below, since a change of depth alone doesn't move the body,
    // yet ReadBack writes z_ to the transform.
    z_ = position.z;
    writtenRotation_ = rotation;
    writtenAngle_ = angle;
    // Placing a body also wakes what it touches, so an unchanged pose must stop here or resting
    // bodies would not stay asleep.
    if (planar == physics::ToGlm(body_->GetPosition()) && angle == body_->GetAngle()) return;
    body_->SetTransform(physics::ToB2(planar), angle);
    world_->WakeAround(*body_);
}

void Rigidbody2D::ReadBack() {
    if (!body_) return;
    // A sleeping body has not moved; a placed one is woken by FollowTransform (static ones never sleep or wake).
    bool resting = !body_->IsAwake() && bodyType_ != BodyType::Static;
    // A body that has just fallen asleep needs one more pass. If it stopped between x = 1.0 and
    // 1.1, that pass makes both ends 1.1; without it, interpolation would keep swinging between
    // the two.
    if (resting && currentPosition_ == previousPosition_ && currentAngle_ == previousAngle_) return;
    previousPosition_ = currentPosition_;
    previousAngle_ = currentAngle_;
    currentPosition_ = physics::ToGlm(body_->GetPosition());
    currentAngle_ = body_->GetAngle();
    // Static bodies take their pose from the transform and never write it, but the lines above
    // still keep their interpolation ends current.
    if (bodyType_ == BodyType::Static) return;
    if (currentPosition_ == previousPosition_ && currentAngle_ == previousAngle_) return;
    // Unchanged since its object placed it: the transform holds that pose already, exactly.
    if (currentAngle_ == writtenAngle_ && glm::vec3(currentPosition_, z_) == transform().position()) return;
    const b2Rot& turn = body_->GetTransform().q;
    glm::quat rotation = physics::FromPlanarRotation(turn.c, turn.s);
    transform().SetWorldPoseFromPhysics(glm::vec3(currentPosition_, z_), rotation);
    // Read back from the transform instead of using the local value, which may differ by rounding;
    // FollowTransform compares it exactly.
    writtenRotation_ = transform().rotation();
    writtenAngle_ = currentAngle_;
}

// A push that fails this test is dropped, not stored: unlike a velocity, a force given while the
// body is off has no effect later.
bool Rigidbody2D::CanPush() const {
    return body_ && simulated_ && bodyType_ == BodyType::Dynamic;
}

void Rigidbody2D::SetBodyType(BodyType type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (type == BodyType::Kinematic) {
        velocity_ = {0, 0};
        angularVelocity_ = 0;
    }
    if (!body_) return;
    body_->SetType(ToB2(type));
    if (type == BodyType::Kinematic) {
        // Box2D keeps the old velocity when a body turns kinematic, and as neither damping nor
        // contacts slow such a body, it would drift on.
        body_->SetLinearVelocity(b2Vec2(0, 0));
        body_->SetAngularVelocity(0);
    }
    // SetType makes Box2D work out the mass again from shapes that have no density, so the set
    // mass has to be put back.
    ApplyMass();
    // Box2D ends the body's contacts here and finds the lasting ones again in the next step; the
    // ends wait for that step, so a body switched to kinematic and back only loses real touches.
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (!body_) return;
    body_->SetEnabled(simulated);
    // A body that was asleep when switched off would otherwise hang where it is, without gravity
    // or new contacts.
    if (simulated) body_->SetAwake(true);
    // Switching off makes Box2D drop the body's contacts, and the resulting exits go out here.
    world_->DeliverPending();
}

void Rigidbody2D::SetMass(float mass) {
    if (!CheckSetting(*this, "mass", mass, true)) return;
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Negative scales are allowed and make the body rise; a value that is not finite is ignored
    // without a log entry.
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Gravity is not applied to a sleeping body, so the new scale would go unnoticed until
        // something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    if (!CheckSetting(*this, "drag", drag, false)) return;
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!CheckSetting(*this, "angular drag", drag, false)) return;
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data from the shapes, and the inertia has to return
    // when rotation is released.
    ApplyMass();
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? physics::ToGlm(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (!CheckVector(*this, "velocity", velocity)) return;
    if (bodyType_ == BodyType::Static) return;
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(physics::ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return glm::degrees(body_ ? body_->GetAngularVelocity() : angularVelocity_);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || bodyType_ == BodyType::Static) return;
    angularVelocity_ = glm::radians(degreesPerSecond);
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

// Answers from the body, so a transform set since the last step shows here only once
// FollowTransform has run.
glm::vec2 Rigidbody2D::position() const {
    return body_ ? physics::ToGlm(body_->GetPosition()) : glm::vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return glm::degrees(body_ ? body_->GetAngle() : physics::PlanarAngle(transform().rotation()));
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? physics::ToGlm(body_->GetWorldCenter()) : position();
}

glm::vec2 Rigidbody2D::InterpolatedPosition() const {
    if (!body_) return position();
    float alpha = float(engine().time().interpolation);
    // With x going from 1 to 2 and alpha 0.25 this gives 1.25, so the drawn pose trails the
    // simulated one by up to a step.
    return previousPosition_ + (currentPosition_ - previousPosition_) * alpha;
}

float Rigidbody2D::InterpolatedRotation() const {
    if (!body_) return rotation();
    float alpha = float(engine().time().interpolation);
    // Box2D angles don't wrap, so a plain blend turns the right way: halfway from 350 to 370
    // degrees is 360.
    return glm::degrees(previousAngle_ + (currentAngle_ - previousAngle_) * alpha);
}

glm::quat Rigidbody2D::InterpolatedQuaternion() const {
    return physics::FromPlanarAngle(glm::radians(InterpolatedRotation()));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode mode) {
    // CanPush is asked first, so a push that would be ignored anyway logs nothing.
    if (!CanPush() || !CheckVector(*this, "force", force)) return;
    if (mode == ForceMode::Force) {
        body_->ApplyForceToCenter(physics::ToB2(force), true);
    } else {
        // An impulse changes velocity at once: 6 on a mass of 2 adds 3 m/s, whereas a force of 6
        // over a step of 0.02 s adds 0.06 m/s.
        body_->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
    }
}

// Pushing away from the centre of mass also turns the body, unless its rotation is frozen or it
// has no inertia.
void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode mode) {
    if (!CanPush() || !CheckVector(*this, "force", force) || !CheckVector(*this, "force position", worldPoint)) return;
    if (mode == ForceMode::Force) {
        body_->ApplyForce(physics::ToB2(force), physics::ToB2(worldPoint), true);
    } else {
        body_->ApplyLinearImpulse(physics::ToB2(force), physics::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
    if (!CanPush() || !std::isfinite(torque)) return;
    if (mode == ForceMode::Force) {
        body_->ApplyTorque(torque, true);
    } else {
        body_->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace kippo::platform
