#pragma once

#include <array>
#include <glm/glm.hpp>

namespace kippo::platform {

class Collider;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    glm::vec2 point{0.0f};  // world position
    float separation = 0;   // negative while the shapes overlap
};

// What a component learns when one of its object's colliders starts or stops touching another
// collider. The pointers are valid during the callback only (nothing is freed before the end of
// the frame); hold a Handle to keep any of them.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody2D* rigidbody = nullptr;  // the other collider's body; null for a static collider
    Collider* ownCollider = nullptr;   // the receiving side's collider
    // Unit normal pointing from the other collider towards the own one (a ball resting on the
    // ground gets (0, 1)); zero when the contact ends.
    glm::vec2 normal{0.0f};
    // The own body's velocity minus the other's, taken as the contact began or ended.
    glm::vec2 relativeVelocity{0.0f};
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
};

}  // namespace kippo::platform
