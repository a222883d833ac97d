#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Rigidbody2D;
}

namespace kippo::game {

// Freezes its object's body while the level is paused: kinematic on "LevelPaused", dynamic
// again on "LevelResume". Without a body it does nothing.
class ZoRigidBodyPause : public platform::Component {
public:
    platform::Handle<platform::Rigidbody2D> rigid;  // taken from its own object when started

    void OnLevelPaused();
    void OnLevelResume();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kippo::game
