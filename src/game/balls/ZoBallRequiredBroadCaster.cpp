/*
 * Copies the trigger's ball ids into the shared DataCentre::RequiredBalls, which the HUD panels
 * read every physics step to decide whether to blink.
 */
#include "game/balls/ZoBallRequiredBroadCaster.hpp"

#include <algorithm>

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void ZoBallRequiredBroadCaster::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoBallRequiredBroadCaster::OnLevelRevive);
}

void ZoBallRequiredBroadCaster::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelRevive", this, &ZoBallRequiredBroadCaster::OnLevelRevive);
}

void ZoBallRequiredBroadCaster::OnTriggerEnter2D(platform::Collider& other) {
    if (usedUp_ || !IsBall(other.gameObject())) return;
    const std::vector<int>& needed = RequiredBallIds;
    bool inPlay = std::find(needed.begin(), needed.end(), DataCentre::currentBallID) != needed.end();
    if (!inPlay) DataCentre::RequiredBalls = needed;
    // Spent even when a needed ball was already in play, so a switch away from it afterwards
    // brings no hint until a revive.
    usedUp_ = true;
}

}  // namespace kippo::game
