#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/physics/LayerRegistry.hpp"
#include "platform/scene/Component.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace kippo::platform {

class PhysicsWorld;
class Rigidbody2D;

// The base of the 2D colliders. A collider sits on the nearest enabled Rigidbody2D of its object
// or its parents; without one it is static and follows its own object's transform. Its shape takes
// the offset, rotation and scale of the objects between it and its body.
//
// A trigger collider does not push anything back; it reports enter, stay and exit instead of
// contact begin and end, and adds nothing to its body's mass.
class Collider : public Component {
public:
    // Maps points of the collider's own space into its body's space.
    struct Frame {
        glm::mat2 linear{1.0f};
        glm::vec2 translation{0.0f};
        glm::vec2 Apply(glm::vec2 point) const { return linear * point + translation; }
        // How much lengths grow, for radii: the larger stretch of the two axes.
        float LengthScale() const;
        bool operator==(const Frame& other) const { return linear == other.linear && translation == other.translation; }
    };

    ~Collider() override;

    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // Null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    bool CompareTag(std::string_view tag) const;
    int layer() const;

    // Touching as of the last physics step. Any touching contact counts, on every layer of the
    // mask; trigger overlaps count only when asked for.
    bool IsTouching(const Collider& other, bool includeTriggers = false) const;
    bool IsTouchingLayers(int layerMask = LayerRegistry::kAllLayers, bool includeTriggers = false) const;
    // Touching, as of the last physics step, a solid surface on the side `side` points to (its x
    // sign; 0 for either side) that stands steeper than kWallSteepness degrees: a wall, not a
    // floor, slope, low step edge or ceiling. Only static and kinematic bodies have walls; the side
    // of a loose body (a crate, a boulder, a cart) is something to push.
    static constexpr float kWallSteepness = 75;
    bool IsTouchingWall(float side) const;
    bool OverlapPoint(glm::vec2 worldPoint) const;
    // Box2D shapes in use: zero while disabled or when the geometry is unusable.
    int shapeCount() const { return int(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

    // Describes the shapes, in body space, through AddShape. Geometry Box2D cannot take is left
    // out with ReportBadShape.
    virtual void BuildShapes(const Frame& toBody) = 0;
    void AddShape(const b2Shape& shape);
    void ReportBadShape(std::string_view why) const;
    // Subclasses call this when their geometry changes.
    void RebuildShapes();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void Attach();
    void Detach();
    void Release();
    void FollowTransform();
    // False when the body's object is no longer an ancestor (the collider was re-parented).
    bool ComputeFrame(Frame& frame) const;
    template <class Accept>
    bool AnyTouch(bool includeTriggers, Accept&& accept) const;

    glm::vec2 offset_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    Frame built_;
    std::uint32_t serial_ = 0;
};

}  // namespace kippo::platform
