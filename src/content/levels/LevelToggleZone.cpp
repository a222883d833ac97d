/*
 * Passes two signals on to the linked toggle: a ball entering the zone, and the level's revive
 * event, heard only while the component is enabled.
 */
#include "content/levels/LevelToggleZone.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "game/mechanisms/ToggleActivate.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::content {

void LevelToggleZone::OnEnable() {
    game::SubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelRevive", this, &LevelToggleZone::OnLevelRevive);
}

void LevelToggleZone::OnDisable() {
    // Names the same event, object and method as OnEnable, so it is that subscription which ends.
    game::UnSubscribeEvent(game::EnumUtil::LEVEL_EVENT, "LevelRevive", this, &LevelToggleZone::OnLevelRevive);
}

void LevelToggleZone::OnTriggerEnter2D(platform::Collider& other) {
    if (!game::IsBall(other.gameObject())) return;
    if (game::ToggleActivate* swap = toggle.Get()) swap->UpdateData();
}

void LevelToggleZone::OnLevelRevive() {
    if (!ResetOnRevive) return;
    if (game::ToggleActivate* swap = toggle.Get()) swap->ResetReset();
}

}  // namespace kippo::content
