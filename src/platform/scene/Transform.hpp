#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace kippo::platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// derived through the parent chain on request and kept until this transform or an ancestor
// changes (the HUD and the camera ask for the same ones many times a frame). A setter marks the transform and all its
// children as moved, so physics can push the new pose into its bodies before the next step.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);

    // Euler angles in degrees, applied z, then x, then y.
    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetLocalEulerAngles(glm::vec3 degrees);
    // Rotates by Euler angles in degrees about the object's own axes.
    void Rotate(glm::vec3 degrees);
    void Translate(glm::vec3 delta) { SetPosition(position() + delta); }

    const glm::mat4& localToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Find(std::string_view childName) const;

    // True once after any change of this transform or an ancestor; physics consumes it.
    bool ConsumeMoved() {
        bool moved = moved_;
        moved_ = false;
        return moved;
    }
    // Physics writes a body's pose back through this without marking the transform moved.
    void SetWorldPoseFromPhysics(glm::vec3 position, glm::quat rotation);

    static glm::quat FromEuler(glm::vec3 degrees);
    static glm::vec3 ToEuler(glm::quat rotation);

private:
    friend class Engine;
    void MarkMoved();
    // Drops the kept world matrices of this transform and its children.
    void ForgetWorld();
    // The engine unhooks a destroyed object from its parent.
    void DetachFromParent();

    GameObject& owner_;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool moved_ = true;
    mutable glm::mat4 world_{1};
    mutable glm::mat4 worldToLocal_{1};
    mutable bool worldKnown_ = false;
    mutable bool inverseKnown_ = false;
};

}  // namespace kippo::platform
