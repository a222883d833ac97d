/*
 * Runs the Box2D world and turns its contact reports into enter, stay and exit callbacks. A fixed
 * step brings moved objects into Box2D, ties waiting joints, steps, reads the bodies back, breaks
 * overloaded joints and then delivers. During the step the listener only records: touching pairs
 * of colliders go into a solid and a trigger map, and their changes into an event queue. Callbacks
 * wait until the step is over because Box2D forbids changing bodies and fixtures while it runs.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Joint2D.hpp"
#include "platform/physics/PhysicsMath.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

Collider* OwnerOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// The smaller serial goes into the high half, so both orders give one key: (7, 3) and (3, 7) both
// become 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

// The two colliders of a Box2D contact; null colliders for the world's own anchor body.
struct ContactEnds {
    b2Fixture* fixtureA;
    b2Fixture* fixtureB;
    Collider* a;
    Collider* b;
};

ContactEnds EndsOf(b2Contact& contact) {
    return {contact.GetFixtureA(), contact.GetFixtureB(), OwnerOf(contact.GetFixtureA()),
            OwnerOf(contact.GetFixtureB())};
}

}  // namespace

// Records what Box2D reports while it steps; nothing in here may touch the world.
class PhysicsWorld::Listener : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.OnBeginContact(*contact); }
    void EndContact(b2Contact* contact) override { world_.OnEndContact(*contact); }
    // Joints go before their bodies (Rigidbody2D::DestroyBody); this only keeps a stray one safe.
    void SayGoodbye(b2Joint* joint) override {
        // With joint_ cleared, a later Disconnect does not destroy a joint that Box2D has already
        // freed.
        if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) owner->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, kDefaultGravityY))) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Every component let go of its bodies when the engine destroyed the objects; what is left
    // (the ground) goes with the world.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

glm::vec2 PhysicsWorld::gravity() const {
    return physics::ToGlm(world_->GetGravity());
}

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    if (!physics::IsFinite(gravity)) return;
    world_->SetGravity(physics::ToB2(gravity));
    // Box2D does not move sleeping bodies, so a resting one would ignore the new gravity until
    // something else woke it.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

// Made on first use from the default definition: static, unrotated and at the origin, so its local
// points equal world points. From then on it counts in bodyCount.
b2Body& PhysicsWorld::GroundBody() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return *ground_;
}

// Wakes the body, the bodies it has contacts with, and those whose fixture boxes overlap its own
// in the broad phase, which may not have a contact yet. The body must be enabled, as Box2D keeps
// fixture boxes only then.
void PhysicsWorld::WakeAround(b2Body& body) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            fixture->GetBody()->SetAwake(true);
            // True lets the query go on to the next fixture; false would stop it at the first.
            return true;
        }
    } waker;
    body.SetAwake(true);
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            world_->QueryAABB(&waker, fixture->GetAABB(child));
    }
}

// ---------------------------------------------------------------------------------------------
// registration

PhysicsWorld::Node& PhysicsWorld::Track(GameObject& object) {
    if (Node* known = FindNode(object)) return *known;
    // Nodes are allocated one by one so that the pointers in nodeOf_ stay valid when nodes_ grows.
    auto node = std::make_unique<Node>();
    node->object = &object;
    Node& ref = *node;
    nodes_.push_back(std::move(node));
    // watched_ runs parallel to nodes_: entry i of both belongs to the same object, so the two
    // must grow and shrink together.
    watched_.push_back(&object.transform());
    nodeOf_.emplace(&object, &ref);
    return ref;
}

PhysicsWorld::Node* PhysicsWorld::FindNode(const GameObject& object) {
    auto it = nodeOf_.find(&object);
    return it == nodeOf_.end() ? nullptr : it->second;
}

void PhysicsWorld::Untrack(Node& node) {
    // A node lives as long as its object has a body or at least one collider registered.
    if (node.body || !node.colliders.empty()) return;
    nodeOf_.erase(node.object);
    auto it =
        std::find_if(nodes_.begin(), nodes_.end(), [&](const std::unique_ptr<Node>& n) { return n.get() == &node; });
    watched_.erase(watched_.begin() + (it - nodes_.begin()));
    // This frees the node, so it comes last: the steps above still need its object and its index.
    nodes_.erase(it);
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    Track(body.gameObject()).body = &body;
    bodies_.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    std::erase(bodies_, &body);
    if (Node* node = FindNode(body.gameObject())) {
        // Another body may have taken the node over; only the registered one clears it.
        if (node->body == &body) node->body = nullptr;
        Untrack(*node);
    }
}

void PhysicsWorld::AddJoint(Joint2D& joint) {
    if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint2D& joint) {
    std::erase(joints_, &joint);
}

Rigidbody2D* PhysicsWorld::BodyFor(const Collider& collider) {
    for (GameObject* object = &collider.gameObject(); object; object = object->parent()) {
        // A Rigidbody2D without a live Box2D body is passed over, and the search goes on with the
        // parents.
        if (Rigidbody2D* body = object->GetComponent<Rigidbody2D>(); body && body->body_) return body;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// the step

double PhysicsWorld::lastStepMilliseconds() const { return world_->GetProfile().step; }

void PhysicsWorld::FixedStep(double fixedDeltaTime) {
    // Ends that arise while transforms are synced join the step's own events, and DeliverPending
    // leaves them alone until the final Deliver.
    holdEvents_ = true;
    SyncTransforms();
    ConnectPendingJoints();
    // Counted before stepping, so that pairs begun in this step carry its number and Deliver can
    // tell them from older ones.
    ++stepCount_;
    world_->Step(float(fixedDeltaTime), kVelocityIterations, kPositionIterations);
    ReadBackBodies();
    BreakOverloadedJoints(fixedDeltaTime);
    holdEvents_ = false;
    Deliver(true);
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Objects that have not moved are skipped without touching their node.
        if (!watched_[i]->ConsumeMoved()) continue;
        Node& node = *nodes_[i];
        if (node.body) node.body->FollowTransform();
        for (size_t k = 0; k < node.colliders.size(); ++k) node.colliders[k]->FollowTransform();
    }
}

void PhysicsWorld::ConnectPendingJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) {
        // Joints still missing a body are tried again every step; TryConnect itself turns away
        // broken and disabled ones.
        if (!joints_[i]->joint_) joints_[i]->TryConnect();
    }
}

void PhysicsWorld::ReadBackBodies() {
    for (Rigidbody2D* body : bodies_) body->ReadBack();
}

void PhysicsWorld::BreakOverloadedJoints(double fixedDeltaTime) {
    // Turns the solver's impulses into forces: with a 0.02 s step the factor is 50, so an impulse
    // of 3 Ns counts as 150 N and breaks a joint with a breakForce of 100.
    float inverseStep = float(1.0 / fixedDeltaTime);
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D& joint = *joints_[i];
        if (!joint.joint_) continue;
        // Both limits are infinite by default, and such joints need no force computed.
        bool limited = std::isfinite(joint.breakForce_) || std::isfinite(joint.breakTorque_);
        if (!limited) continue;
        float force = joint.joint_->GetReactionForce(inverseStep).Length();
        float torque = std::abs(joint.joint_->GetReactionTorque(inverseStep));
        if (force > joint.breakForce_ || torque > joint.breakTorque_) joint.Break();
    }
}

// ---------------------------------------------------------------------------------------------
// gathering

void PhysicsWorld::OnBeginContact(b2Contact& contact) {
    const ContactEnds ends = EndsOf(contact);
    if (!ends.a || !ends.b) return;
    bool trigger = ends.fixtureA->IsSensor() || ends.fixtureB->IsSensor();
    std::uint64_t key = PairKey(ends.a->serial_, ends.b->serial_);
    // A collider can have several fixtures, each with its own contacts. The pair counts them and
    // only the first makes an event: two parts of one collider landing on a floor raise touching
    // to 2 but give one enter.
    auto add = [&](auto& pairs) {
        if (auto it = pairs.find(key); it != pairs.end()) {
            ++it->second.touching;
            return;
        }
        // Touching again within the batch that saw it end: for the game it never stopped.
        if (CancelPendingExit(key)) {
            // Dated one step back because the touch is not new: in step 8 a trigger pair gets 7
            // and still receives its stay, while a fresh one gets 8 and does not.
            pairs.emplace(key, Pair{ends.a, ends.b, 1, stepCount_ - 1});
            return;
        }
        pairs.emplace(key, Pair{ends.a, ends.b, 1, stepCount_});
        Event& event = events_.emplace_back(
            Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, false, key, ends.a, ends.b, {}});
        if (trigger) return;
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to fixture B; Dispatch turns it round for collider
        // a.
        event.info.normal = physics::ToGlm(manifold.normal);
        event.info.pointCount = contact.GetManifold()->pointCount;
        for (int i = 0; i < event.info.pointCount; ++i)
            event.info.points[i] = {physics::ToGlm(manifold.points[i]), manifold.separations[i]};
        event.info.relativeVelocity = physics::ToGlm(ends.fixtureA->GetBody()->GetLinearVelocity() -
                                                     ends.fixtureB->GetBody()->GetLinearVelocity());
    };
    if (trigger) {
        add(triggerPairs_);
    } else {
        add(solidPairs_);
    }
}

void PhysicsWorld::OnEndContact(b2Contact& contact) {
    const ContactEnds ends = EndsOf(contact);
    if (!ends.a || !ends.b) return;
    std::uint64_t key = PairKey(ends.a->serial_, ends.b->serial_);
    // Returns whether the map knew the pair, so that the caller can try the other map. The exit is
    // queued only when the last of the pair's contacts ends.
    auto end = [&](auto& pairs, EventKind kind) {
        auto it = pairs.find(key);
        if (it == pairs.end()) return false;
        if (--it->second.touching > 0) return true;
        Event& event = events_.emplace_back(Event{kind, false, key, it->second.a, it->second.b, {}});
        // The pair keeps the order in which the touch began; Box2D's order may differ now.
        b2Vec2 velocity = ends.fixtureA->GetBody()->GetLinearVelocity() - ends.fixtureB->GetBody()->GetLinearVelocity();
        // If the touch began as (crate, floor) and Box2D now reports (floor, crate), the velocity
        // is negated to stay crate minus floor.
        event.info.relativeVelocity = physics::ToGlm(it->second.a.Get() == ends.a ? velocity : -velocity);
        pairs.erase(it);
        return true;
    };
    // The sensor flags may have changed since the touch began; the pair knows what it was.
    if (!end(triggerPairs_, EventKind::TriggerExit)) end(solidPairs_, EventKind::CollisionExit);
}

// Looks for the pair's newest event that still stands and cancels it if it is an exit. With enter,
// exit and a new touch in one batch, the exit is dropped and the game sees a single enter.
bool PhysicsWorld::CancelPendingExit(std::uint64_t key) {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (it->key != key || it->cancelled) continue;
        if (it->kind != EventKind::CollisionExit && it->kind != EventKind::TriggerExit) return false;
        it->cancelled = true;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// delivery

void PhysicsWorld::DeliverPending() {
    // Serves events that arise outside a step, without stays because no step has passed. During a
    // step or a running delivery it does nothing, as the Deliver at the end or already at work
    // takes them.
    if (holdEvents_ || delivering_ || events_.empty()) return;
    Deliver(false);
}

// Delivers collision enters, trigger enters, stays for older trigger pairs, then exits. Exits come
// last and the loop reads the size afresh each time, so exits that callbacks append are still
// delivered before the queue is cleared.
void PhysicsWorld::Deliver(bool withStays) {
    if (delivering_) return;
    delivering_ = true;
    // Callbacks may switch colliders off, which appends exits: walk by index and copy each event.
    auto pass = [&](auto wanted) {
        for (size_t i = 0; i < events_.size(); ++i) {
            if (events_[i].cancelled || !wanted(events_[i].kind)) continue;
            Event event = events_[i];
            Dispatch(event);
        }
    };
    pass([](EventKind kind) { return kind == EventKind::CollisionEnter; });
    pass([](EventKind kind) { return kind == EventKind::TriggerEnter; });
    if (withStays) {
        // The keys are copied first because a callback may end a touch and erase its pair, which
        // would break a walk over the map itself.
        stayKeys_.clear();
        for (const auto& [key, pair] : triggerPairs_) {
            if (pair.enteredStep < stepCount_) stayKeys_.push_back(key);
        }
        for (std::uint64_t key : stayKeys_) {
            auto it = triggerPairs_.find(key);
            if (it == triggerPairs_.end()) continue;  // ended by an earlier callback
            Event stay{EventKind::TriggerStay, false, key, it->second.a, it->second.b, {}};
            Dispatch(stay);
        }
    }
    pass([](EventKind kind) { return kind == EventKind::CollisionExit || kind == EventKind::TriggerExit; });
    events_.clear();
    delivering_ = false;
}

void PhysicsWorld::Dispatch(const Event& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    // If either collider is gone by now, neither side is told.
    if (!a || !b) return;
    if (event.kind != EventKind::CollisionEnter && event.kind != EventKind::CollisionExit) {
        DeliverTo(*a, *b, event.kind, nullptr);
        DeliverTo(*b, *a, event.kind, nullptr);
        return;
    }
    Collision collision;
    collision.contactCount = event.info.pointCount;
    collision.contacts = event.info.points;
    collision.collider = b;
    collision.gameObject = &b->gameObject();
    collision.rigidbody = b->attachedRigidbody();
    collision.ownCollider = a;
    // The normal runs from a to b, but each side wants it pointing towards itself. For ground a
    // below ball b it is (0, 1): the ball gets it as it is, the ground gets (0, -1).
    collision.normal = -event.info.normal;
    collision.relativeVelocity = event.info.relativeVelocity;
    DeliverTo(*a, *b, event.kind, &collision);

    // An earlier callback may have switched `a` off or moved it to another body: look again.
    collision.collider = a;
    collision.gameObject = &a->gameObject();
    collision.rigidbody = a->attachedRigidbody();
    collision.ownCollider = b;
    collision.normal = event.info.normal;
    collision.relativeVelocity = -event.info.relativeVelocity;
    DeliverTo(*b, *a, event.kind, &collision);
}

// Tells the components of the collider's own object, then those of its body's object when that is
// a different one, so a body hears of touches on its child colliders and nobody is called twice.
void PhysicsWorld::DeliverTo(Collider& own, Collider& other, EventKind kind, const Collision* collision) {
    auto call = [&](GameObject& object) {
        // Index loop: a callback may add components to the object.
        for (size_t i = 0; i < object.components().size(); ++i) {
            Component& c = *object.components()[i];
            // Checked before each call, since an earlier callback may have disabled the component
            // or destroyed the object.
            if (!c.isActiveAndEnabled() || object.destroyPending()) continue;
            switch (kind) {
                case EventKind::CollisionEnter:
                    c.OnCollisionEnter2D(*collision);
                    break;
                case EventKind::CollisionExit:
                    c.OnCollisionExit2D(*collision);
                    break;
                case EventKind::TriggerEnter:
                    c.OnTriggerEnter2D(other);
                    break;
                case EventKind::TriggerStay:
                    c.OnTriggerStay2D(other);
                    break;
                case EventKind::TriggerExit:
                    c.OnTriggerExit2D(other);
                    break;
            }
        }
    };
    GameObject& object = own.gameObject();
    call(object);
    // The body is looked up only now, so a change made by the callbacks above counts.
    if (Rigidbody2D* body = own.attachedRigidbody(); body && &body->gameObject() != &object) call(body->gameObject());
}

}  // namespace kippo::platform
