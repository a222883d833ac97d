/*
 * Switches the rig's following on or off each frame by whether this object's own x lies in the
 * range, ends included.
 */
#include "game/camera/CameraBoundries.hpp"

#include "platform/scene/GameObject.hpp"

namespace kippo::game {

void CameraBoundries::Start() {
    smoothFollow = gameObject().GetComponent<platform::CameraRig>();
}

void CameraBoundries::Update() {
    platform::CameraRig* rig = smoothFollow.Get();
    if (!rig) return;
    float x = transform().position().x;
    rig->SetFollowing(x <= MaxX && x >= MinX);
}

}  // namespace kippo::game
