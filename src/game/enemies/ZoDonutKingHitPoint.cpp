#include "game/enemies/ZoDonutKingHitPoint.hpp"

#include "game/core/BallTags.hpp"
#include "game/core/GameManager.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void ZoDonutKingHitPoint::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    ZoDonutKing* boss = king.Get();
    // Points closed by a hit earlier in this step count nothing more.
    if (!boss || !boss->weakPointsOpen()) return;
    TriggerEvent(EnumUtil::ENEMY_EVENT, "BigBossHurt");
    boss->DonutKingHurt();
}

}  // namespace kippo::game
