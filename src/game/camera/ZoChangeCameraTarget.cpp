/*
 * Hands the camera a fixed target when a ball enters; the level becomes a final stage even if the
 * camera manager or the target is gone.
 */
#include "game/camera/ZoChangeCameraTarget.hpp"

#include "game/core/BallTags.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void ZoChangeCameraTarget::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    if (CameraManager* manager = cam.Get(); manager && target) manager->SetTarget(*target);
    DataCentre::LevelType = EnumUtil::FINAL_STAGE;
}

}  // namespace kippo::game
