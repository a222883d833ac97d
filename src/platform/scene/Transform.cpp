/*
 * Holds a pose relative to the parent and derives world values from it on demand. The world matrix
 * and its inverse are cached, and a change clears them for the whole subtree, because each child's
 * matrix is built on its parent's. World setters convert into the parent's space and store local
 * values. Re-parenting relinks the tree, optionally recomputes the local pose, then notifies the
 * owning GameObject.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.hpp"

namespace kippo::platform {

void Transform::MarkMoved() {
    moved_ = true;
    worldKnown_ = inverseKnown_ = false;
    for (Transform* child : children_) child->MarkMoved();
}

// Clears the caches like MarkMoved but leaves moved_ alone.
void Transform::ForgetWorld() {
    worldKnown_ = inverseKnown_ = false;
    for (Transform* child : children_) child->ForgetWorld();
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkMoved();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkMoved();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkMoved();
}

const glm::mat4& Transform::localToWorld() const {
    if (!worldKnown_) {
        // Read right to left: scale, then rotate, then translate. The parent's matrix, itself
        // rebuilt if stale, goes on the left.
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldKnown_ = true;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated child with an unevenly
// scaled parent it only approximates the real stretch.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetWorldPoseFromPhysics(glm::vec3 position, glm::quat rotation) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation;
    // Unlike SetPosition and SetRotation, this leaves the transform's own moved_ flag untouched,
    // while its children are marked as moved.
    worldKnown_ = inverseKnown_ = false;
    for (Transform* child : children_) child->MarkMoved();
}

glm::quat Transform::FromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    // A turn in the game's plane alone, the common case, is the z turn: the same quaternion as
    // the product below, whose other two factors are then exactly 1.
    if (r.x == 0 && r.y == 0) return glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // z first, then x, then y: the order level designers know from their editor.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(glm::quat q) {
    // Inverse of FromEuler (R = Ry * Rx * Rz).
    glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // x always comes back within -90 to 90 before wrapping, so a turn of 120 about x reads as (60,
    // 180, 180), which is the same rotation.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 the y and z turns share an axis and only their combination is known. z is
        // set to 0 and y takes it all: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Wraps into 0 up to but not including 360, so -90 becomes 270. A tiny negative angle can
        // round to exactly 360 when added, which the next line turns into 0.
        if (degrees[i] < 0) degrees[i] += 360.0f;
        if (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
    }
    return degrees;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
// Multiplying on the right turns about the object's own axes, not the parent's.
void Transform::Rotate(glm::vec3 degrees) { SetLocalRotation(localRotation_ * FromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    if (!inverseKnown_) {
        worldToLocal_ = glm::inverse(localToWorld());
        inverseKnown_ = true;
    }
    return glm::vec3(worldToLocal_ * glm::vec4(world, 1));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // The world pose must be read before the link changes, since it is computed through the old
    // parent.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    // Needed before OnParentChanged, whose callbacks could otherwise read a matrix built on the
    // old parent.
    ForgetWorld();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // Divides per axis: a world scale of 2 under a parent scale of 4 gives a local scale of
        // 0.5.
        localScale_ = worldScale / parentScale;
    }
    owner_.OnParentChanged();
    // When the local pose is kept, this is the step that records the move.
    MarkMoved();
}

// Only unlinks: local values stay, so the world pose may change, and neither moved_ nor the owner
// is told.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    ForgetWorld();
}

// Looks at direct children only and returns the first match.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName) return child;
    }
    return nullptr;
}

}  // namespace kippo::platform
