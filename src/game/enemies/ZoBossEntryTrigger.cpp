/*
 * Announces the boss on the enemy channel, where ZoDonutKing listens and schedules its entry after
 * a delay.
 */
#include "game/enemies/ZoBossEntryTrigger.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void ZoBossEntryTrigger::OnTriggerEnter2D(platform::Collider& other) {
    if (IsBall(other.gameObject())) TriggerEvent(EnumUtil::ENEMY_EVENT, "BigBossEntry");
}

}  // namespace kippo::game
