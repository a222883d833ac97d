/*
 * Places a layer from the camera's aim on every late update, keeping its own y and z. The
 * smooth-follow camera wins over the rig; with neither alive the layer stays put.
 */
#include "game/camera/ParralaxScrolling.hpp"

#include "game/camera/CameraSmoothFollow.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void ParralaxScrolling::Start() {
    mainCam = engine().FindObjectOfType<CameraSmoothFollow>();
    if (!mainCam) rig = engine().FindObjectOfType<platform::CameraRig>();
}

void ParralaxScrolling::LateUpdate() {
    float aimX = 0;
    if (const CameraSmoothFollow* follow = mainCam.Get()) {
        aimX = follow->targetPos.x;
    } else if (const platform::CameraRig* cameraRig = rig.Get()) {
        aimX = cameraRig->aim().x;
    } else {
        return;
    }
    glm::vec3 p = transform().position();
    // With a scale of -0.3 and no offset, an aim x of 10 puts the layer at -3.
    transform().SetPosition({aimX * ParallaxScale + xOffset, p.y, p.z});
}

}  // namespace kippo::game
