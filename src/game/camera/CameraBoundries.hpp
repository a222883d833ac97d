#pragma once

#include "platform/anim/CameraRig.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Keeps the level camera from following the ball past the level's ends: the rig follows only
// while the camera's x lies within [MinX, MaxX]. Once it stops, it stays stopped until something
// else brings the camera back into the range.
class CameraBoundries : public platform::Component {
public:
    float MaxX = 0;
    float MinX = 0;
    platform::Handle<platform::CameraRig> smoothFollow;  // the rig on this object, taken when started

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kippo::game
