/*
 * Moves the shared checkpoint number forward as a ball enters the zone.
 */
#include "game/levels/CheckPoint.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void CheckPoint::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    if (DataCentre::clearedCheckPoints >= checkPointID) return;
    // Stored before the event, so its handlers read the new number.
    DataCentre::clearedCheckPoints = checkPointID;
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelCheckPointCrossed");
}

}  // namespace kippo::game
