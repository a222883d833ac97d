#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collision.hpp"
#include "platform/physics/LayerRegistry.hpp"
#include "platform/scene/EngineService.hpp"
#include "platform/scene/Handle.hpp"

class b2Body;
class b2Contact;
class b2World;

namespace kippo::platform {

class Collider;
class Engine;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;

// The 2D physics of one engine, over a Box2D world (units are metres, seconds and kilograms).
// Made by engine.Service<PhysicsWorld>() the first time a body or collider is enabled.
//
// Each fixed step, after the components' own fixed steps, it:
//   1. moves every body and static collider whose object's transform was set since the last step;
//   2. steps Box2D once;
//   3. writes the new poses of moving bodies back to their objects;
//   4. delivers the contacts gathered during the step, in the order they were found: contact
//      begins, trigger enters, trigger stays (every pair that was already overlapping), then
//      contact and trigger exits.
// Box2D's own callbacks only record what happened: the world is locked while it steps, and game
// code reacting to a contact may destroy, move or switch off anything. A touch that ends and
// starts again within one step is no event at all; a touch that starts and ends within one step
// is an enter followed by an exit.
//
// Contacts that end because a collider, body or object is switched off or destroyed are delivered
// at once (both colliders still exist then), unless the world is delivering already.
//
// Callbacks go to the enabled components of the collider's object and, when the collider sits on
// a child of its body's object, to those of the body's object as well.
class PhysicsWorld : public EngineService {
public:
    static constexpr float kDefaultGravityY = -9.81f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }
    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);
    LayerRegistry& layers() { return layers_; }
    const LayerRegistry& layers() const { return layers_; }

    std::int64_t stepCount() const { return stepCount_; }
    // Box2D bodies alive, static colliders' own bodies included.
    int bodyCount() const;
    // Box2D's own timing of its last step in milliseconds: the bare solver's share of a frame,
    // for the frame benchmarks.
    double lastStepMilliseconds() const;

    void FixedStep(double fixedDeltaTime) override;

private:
    friend class Collider;
    friend class Joint2D;
    friend class Rigidbody2D;
    class Listener;

    // The physics parts of one scene object, so its transform is checked once a step.
    struct Node {
        GameObject* object = nullptr;
        Rigidbody2D* body = nullptr;
        std::vector<Collider*> colliders;
    };
    struct ContactInfo {
        glm::vec2 normal{0.0f};            // from A towards B
        glm::vec2 relativeVelocity{0.0f};  // A's velocity minus B's
        std::array<ContactPoint2D, 2> points{};
        int pointCount = 0;
    };
    enum class EventKind : std::uint8_t { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit, TriggerStay };
    struct Event {
        EventKind kind;
        bool cancelled = false;
        std::uint64_t key = 0;
        Handle<Collider> a;
        Handle<Collider> b;
        ContactInfo info;
    };
    // Two colliders touching through one or more Box2D contacts (a chain of edges, a split polygon).
    struct Pair {
        Handle<Collider> a;
        Handle<Collider> b;
        int touching = 0;
        std::int64_t enteredStep = 0;
    };

    b2World& world() { return *world_; }
    // Box2D looks at contacts of awake bodies only: after a body or shape is placed by hand, this
    // wakes every body its shapes now overlap or touch, so nothing rests in or passes through it.
    void WakeAround(b2Body& body);
    b2Body& GroundBody();
    std::uint32_t NextSerial() { return nextSerial_++; }

    Node& Track(GameObject& object);
    Node* FindNode(const GameObject& object);
    void Untrack(Node& node);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    // The nearest enabled body on the collider's object or one of its parents.
    static Rigidbody2D* BodyFor(const Collider& collider);

    void SyncTransforms();
    void ConnectPendingJoints();
    void ReadBackBodies();
    void BreakOverloadedJoints(double fixedDeltaTime);

    void OnBeginContact(b2Contact& contact);
    void OnEndContact(b2Contact& contact);
    bool CancelPendingExit(std::uint64_t key);
    // Delivers what switching something off produced; a no-op while stepping or delivering.
    void DeliverPending();
    void Deliver(bool withStays);
    void Dispatch(const Event& event);
    static void DeliverTo(Collider& own, Collider& other, EventKind kind, const Collision* collision);

    Engine& engine_;
    LayerRegistry layers_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::int64_t stepCount_ = 0;
    std::uint32_t nextSerial_ = 1;
    bool holdEvents_ = false;
    bool delivering_ = false;

    std::vector<std::unique_ptr<Node>> nodes_;  // in order of first use, for a stable sync order
    std::vector<Transform*> watched_;           // nodes_[i]'s transform, packed for the sync loop
    std::unordered_map<const GameObject*, Node*> nodeOf_;
    std::vector<Rigidbody2D*> bodies_;  // in order of creation
    std::vector<Joint2D*> joints_;

    std::vector<Event> events_;
    std::unordered_map<std::uint64_t, Pair> solidPairs_;
    std::map<std::uint64_t, Pair> triggerPairs_;  // ordered: stays go out in a stable order
    std::vector<std::uint64_t> stayKeys_;
};

}  // namespace kippo::platform
