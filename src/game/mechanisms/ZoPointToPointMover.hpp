#pragma once

#include <string_view>

#include "game/mechanisms/PlatformRiders.hpp"
#include "game/mechanisms/Wheels.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A platform that waits until a ball is in its trigger zone, then drives straight towards
// `Target` by speed / 75 units a physics step and stops once it is within 1.5 units. A revive
// sends it back to waiting where it stands (a reset component on the same object puts it back
// at its start); a level pause freezes it and its wheels. What stands on the platform rides along
// with it.
class ZoPointToPointMover : public platform::Component {
public:
    static constexpr float kArrivedDistance = 1.5f;
    static constexpr float kStepsPerSpeedUnit = 75.0f;

    platform::Handle<platform::GameObject> Target;
    float speed = 4;
    WheelList rotateOnMove;
    bool isTriggerEntered = false;
    float lastSpeed = 0;

    void Move_To_Target_And_Stop();
    void RotateWheels(bool value) { SpinWheels(rotateOnMove, value); }
    static bool isInArray(std::string_view tag);

    void OnLevelRevive();
    void OnLevelPaused();
    void OnLevelResume();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnTriggerStay2D(platform::Collider& other) override;
    void OnCollisionEnter2D(const platform::Collision& collision) override;
    void OnCollisionExit2D(const platform::Collision& collision) override;

private:
    // A ball starts the ride once it is on the platform: its middle inside the trigger zone. Its
    // edge brushing the zone from the side (rolling past, or up beside the platform) or from
    // below is not enough.
    void StartFor(const platform::Collider& other);
    bool Holds(const platform::Collider& ball) const;
    // Where the platform stands after its next physics step, once it has started: never beyond
    // the target, however fast, and still once within the arrival distance.
    glm::vec3 NextPosition() const;
    // The platform's speed while it drives (world metres a second), zero while it waits or stands.
    glm::vec2 Velocity() const;

    PlatformRiders riders_;
};

}  // namespace kippo::game
