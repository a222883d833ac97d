#pragma once

#include "game/camera/CameraManager.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A trigger zone at the boss arena: when the ball enters, the camera locks onto a fixed object
// and the level counts as a final stage from then on (no camera change on a ball switch, no
// revive offer). Every entry does the same again.
class ZoChangeCameraTarget : public platform::Component {
public:
    platform::Handle<CameraManager> cam;
    platform::Handle<platform::GameObject> target;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
