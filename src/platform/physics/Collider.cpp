/*
 * Keeps a collider's Box2D fixtures in step with its scene object and answers touch queries from
 * Box2D's contacts. Enabling registers it with the PhysicsWorld and attaches it, either to the
 * body of a Rigidbody2D or to a static body of its own. Attach computes the frame from collider to
 * body and calls the subclass's BuildShapes, which adds fixtures through AddShape. Changes of
 * geometry detach and attach again, while friction and bounciness are altered in place. A null
 * body_ means not attached, and most methods then do nothing.
 */
#include "platform/physics/Collider.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// AddShape stores the collider's address in each fixture's user data; this reads it back.
Collider* OwnerOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// The part of a transform's local pose that acts in the plane.
Collider::Frame LocalFrame(const Transform& t) {
    glm::vec3 s = t.localScale();
    Collider::Frame frame;
    // Scale acts first, then rotation. Only the x and y parts of the 3D rotation are kept, so a
    // turn of 60 degrees about the y axis halves the width.
    frame.linear = glm::mat2(glm::mat3_cast(t.localRotation())) * glm::mat2(s.x, 0, 0, s.y);
    frame.translation = glm::vec2(t.localPosition());
    return frame;
}

// Applies inner first, then outer: if outer doubles and moves by (1, 0), an inner translation of
// (3, 0) ends at (7, 0).
Collider::Frame Compose(const Collider::Frame& outer, const Collider::Frame& inner) {
    Collider::Frame frame;
    frame.linear = outer.linear * inner.linear;
    frame.translation = outer.linear * inner.translation + outer.translation;
    return frame;
}

}  // namespace

// The columns are the images of the x and y unit axes, so a scale of (2, 3) gives 3 whatever the
// rotation.
float Collider::Frame::LengthScale() const {
    return std::max(glm::length(linear[0]), glm::length(linear[1]));
}

Collider::~Collider() {
    // Normally done in OnDisable; this covers a collider freed without being switched off.
    if (world_) Release();
}

void Collider::OnEnable() {
    world_ = &engine().Service<PhysicsWorld>();
    // The serial is drawn once, so a collider switched off and on again keeps its number.
    if (serial_ == 0) serial_ = world_->NextSerial();
    world_->Track(gameObject()).colliders.push_back(this);
    Attach();
}

void Collider::OnDisable() {
    Release();
}

// The fixtures go first, then the entry in the object's node, and pending deliveries run last,
// when this collider is no longer listed.
void Collider::Release() {
    Detach();
    if (PhysicsWorld::Node* node = world_->FindNode(gameObject())) {
        std::erase(node->colliders, this);
        world_->Untrack(*node);
    }
    world_->DeliverPending();
}

void Collider::Attach() {
    rigidbody_ = PhysicsWorld::BodyFor(*this);
    ownsBody_ = rigidbody_ == nullptr;
    if (rigidbody_) {
        body_ = rigidbody_->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        glm::vec3 position = transform().position();
        def.position = physics::ToB2(glm::vec2(position));
        def.angle = physics::PlanarAngle(transform().rotation());
        // On this path body_ stays null, so rebuilding, following the transform and the touch
        // queries all do nothing.
        if (!physics::IsFinite(physics::ToGlm(def.position)) || !std::isfinite(def.angle)) {
            Log::Error("collider on \"" + gameObject().name() + "\" has no finite position; it is left out");
            ownsBody_ = false;
            return;
        }
        body_ = world_->world().CreateBody(&def);
    }
    // The frame is kept in built_ so that FollowTransform can tell when the shapes are out of
    // date.
    if (!ComputeFrame(built_)) built_ = Frame{};
    BuildShapes(built_);
    if (rigidbody_) {
        rigidbody_->colliders_.push_back(this);
        // Box2D recomputes a body's mass when a fixture with density is added, so ApplyMass has to
        // come after BuildShapes.
        rigidbody_->ApplyMass();
    }
}

void Collider::Detach() {
    if (!body_) return;
    // Destroying an owned body takes its fixtures along. A rigidbody's body may carry other
    // colliders, so only this one's fixtures are removed. Either way the stored pointers are dead
    // and must be cleared.
    if (ownsBody_) {
        world_->world().DestroyBody(body_);
    } else {
        for (b2Fixture* fixture : fixtures_) body_->DestroyFixture(fixture);
    }
    fixtures_.clear();
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        rigidbody_->ApplyMass();
    }
    rigidbody_ = nullptr;
    body_ = nullptr;
    ownsBody_ = false;
}

void Collider::RebuildShapes() {
    // Without a body the setters only store their value, and the next Attach builds with it.
    if (!body_) return;
    // The contacts this ends wait for the next step, which finds most of them again: the collider
    // stays, so a reshaped zone or ground means no exit and enter to the game.
    Detach();
    Attach();
    // Attach can end without a body when the position is not finite.
    if (body_) world_->WakeAround(*body_);
}

// A static body is moved in place, since its frame holds only scale. Under a rigidbody, the frame
// changes when the collider moves relative to that body, and the shapes are then rebuilt.
void Collider::FollowTransform() {
    if (!body_) return;
    if (ownsBody_) {
        glm::vec2 position(transform().position());
        float angle = physics::PlanarAngle(transform().rotation());
        // Exact comparison is meant: the body was placed from these same floats, so an object at
        // rest compares equal and wakes nobody.
        bool placed = position == physics::ToGlm(body_->GetPosition()) && angle == body_->GetAngle();
        if (!placed && physics::IsFinite(position) && std::isfinite(angle)) {
            body_->SetTransform(physics::ToB2(position), angle);
            // A static collider moved away from resting bodies must not leave them hanging asleep.
            world_->WakeAround(*body_);
        }
    }
    Frame frame;
    if (!ComputeFrame(frame) || !(frame == built_)) RebuildShapes();
}

// Climbs from the collider to the body's transform, composing each local pose, then applies the
// body's world scale, which a Box2D body cannot hold itself. A child at x = 3 under a body scaled
// by 2 lands at x = 6. False means the parents ran out before the body was reached.
bool Collider::ComputeFrame(Frame& frame) const {
    const Transform* bodyTransform = rigidbody_ ? &rigidbody_->transform() : &transform();
    frame = Frame{};
    for (const Transform* t = &transform(); t != bodyTransform; t = t->parent()) {
        if (!t) return false;
        frame = Compose(LocalFrame(*t), frame);
    }
    glm::vec3 scale = bodyTransform->lossyScale();
    frame = Compose(Frame{glm::mat2(scale.x, 0, 0, scale.y), glm::vec2(0.0f)}, frame);
    return true;
}

void Collider::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // Triggers weigh nothing: a zone on a child must not shift its body's centre of mass.
    def.density = isTrigger_ ? 0.0f : 1.0f;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture copies the shape, so callers may pass a local one.
    fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider::ReportBadShape(std::string_view why) const {
    Log::Error("collider on \"" + gameObject().name() + "\": " + std::string(why) + "; it has no shape");
}

void Collider::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    RebuildShapes();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Both the sensor flag and the density depend on the trigger state, so the fixtures are made
    // anew.
    RebuildShapes();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    // Changing the fixtures in place keeps the running contacts alive, which a rebuild would end.
    for (b2Fixture* fixture : fixtures_) fixture->SetFriction(friction);
    // Running contacts keep the mix they started with unless told.
    if (body_) {
        for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) edge->contact->ResetFriction();
    }
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* fixture : fixtures_) fixture->SetRestitution(bounciness);
    if (body_) {
        for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) edge->contact->ResetRestitution();
    }
}

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

int Collider::layer() const {
    return gameObject().layer();
}

// Walks the contacts of the whole body, which sibling colliders may share, and calls `accept` with
// the other collider of each contact that is this one's own. The first accepted one ends the walk.
template <class Accept>
bool Collider::AnyTouch(bool includeTriggers, Accept&& accept) const {
    if (!body_) return false;
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap; only IsTouching means the
        // shapes meet.
        if (!contact->IsTouching()) continue;
        const b2Fixture* a = contact->GetFixtureA();
        const b2Fixture* b = contact->GetFixtureB();
        const b2Fixture* theirs = OwnerOf(a) == this ? b : OwnerOf(b) == this ? a : nullptr;
        // A sensor on either side counts as a trigger, so a trigger collider reports nothing
        // unless includeTriggers is set.
        if (!theirs || (!includeTriggers && (a->IsSensor() || b->IsSensor()))) continue;
        if (const Collider* other = OwnerOf(theirs); other && accept(*other)) return true;
    }
    return false;
}

bool Collider::IsTouching(const Collider& other, bool includeTriggers) const {
    return AnyTouch(includeTriggers, [&](const Collider& touched) { return &touched == &other; });
}

// One shared bit is enough, and a mask of 0 matches nothing.
bool Collider::IsTouchingLayers(int layerMask, bool includeTriggers) const {
    return AnyTouch(includeTriggers,
                    [&](const Collider& touched) { return (LayerRegistry::MaskOf(touched.layer()) & layerMask) != 0; });
}

// `side` picks the direction by its sign: positive for a wall on the right, negative for the left,
// 0 for either. A surface's normal has a y of cos(slope), so a steepness of 60 degrees, say, would
// put the limit at 0.5, and steeper surfaces fall below it.
bool Collider::IsTouchingWall(float side) const {
    if (!body_) return false;
    // A wall's normal lies within 90 - kWallSteepness degrees of the horizontal.
    static const float kWallNormalY = std::cos(kWallSteepness * b2_pi / 180);
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
            continue;
        bool ownIsA = OwnerOf(contact->GetFixtureA()) == this;
        if (!ownIsA && OwnerOf(contact->GetFixtureB()) != this) continue;
        // A loose body (a crate, a boulder) is pushed, not leant on.
        const b2Fixture* theirs = ownIsA ? contact->GetFixtureB() : contact->GetFixtureA();
        if (theirs->GetBody()->GetType() == b2_dynamicBody) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // Box2D's normal points from A to B: turned to point from this collider to the other.
        b2Vec2 outward = ownIsA ? manifold.normal : -manifold.normal;
        if (std::abs(outward.y) < kWallNormalY && (side == 0 || outward.x * side > 0)) return true;
    }
    return false;
}

// Asks the shapes directly and needs no contact, so triggers count too. A collider without
// fixtures gives false.
bool Collider::OverlapPoint(glm::vec2 worldPoint) const {
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* fixture) { return fixture->TestPoint(physics::ToB2(worldPoint)); });
}

}  // namespace kippo::platform
