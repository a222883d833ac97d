#pragma once

#include "platform/anim/CameraRig.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class CameraSmoothFollow;

// A layer whose world x is a fixed multiple of the camera's aim x plus an offset: 1 stays with
// the camera (infinitely far), 0 stays with the level, between the two is a distance between;
// a negative scale runs against the camera, a layer nearer than the level. The aim is that of
// the scene's CameraSmoothFollow (its `targetPos`) or, in a scene whose camera is moved by the
// camera rig (the level), the point the rig eases towards, before shakes and cinematics.
class ParralaxScrolling : public platform::Component {
public:
    platform::Handle<CameraSmoothFollow> mainCam;  // found once when started
    platform::Handle<platform::CameraRig> rig;     // found once when started, when there is no mainCam
    float ParallaxScale = -0.3f;
    float xOffset = 0;

protected:
    void Start() override;
    // After the frame's steps, when both kinds of camera have moved: the layer never lags a
    // frame behind the camera.
    void LateUpdate() override;
};

}  // namespace kippo::game
