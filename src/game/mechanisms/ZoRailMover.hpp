#pragma once

#include "game/mechanisms/PlatformRiders.hpp"
#include "game/mechanisms/Wheels.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A cart on a rail. It sits on a part of the cart that has the collider; the first touch of
// anything (a ball, a falling crate, a donut) starts it, and it carries its parent, the whole
// cart, along the parent's own x axis by 0.05 x XForce a physics step until its own x passes
// `endingPoint`'s (to the right for a positive XForce, to the left for a negative one). A revive
// sends it back to waiting where it stands; a pause holds it while it runs. What stands on the cart
// rides along with it.
class ZoRailMover : public platform::Component {
public:
    static constexpr float kStepPerForce = 0.05f;

    float XForce = 1;
    bool startMoving = false;
    platform::Handle<platform::GameObject> endingPoint;
    WheelList rotateOnMove;
    bool Stoped = false;

    void RotateWheels(bool value) { SpinWheels(rotateOnMove, value); }

    void OnLevelRevive();
    void OnLevelPaused();
    void OnLevelResume();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision& collision) override;
    void OnCollisionExit2D(const platform::Collision& collision) override;

private:
    platform::Transform& Cart() const;
    // One physics step's move of the cart, in world metres.
    glm::vec3 Step() const;
    // The cart's speed while it runs (world metres a second), zero while it stands.
    glm::vec2 Velocity() const;

    PlatformRiders riders_;
};

}  // namespace kippo::game
