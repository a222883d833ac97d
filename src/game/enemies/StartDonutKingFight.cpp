/*
 * Starts the boss fight when a ball enters, then disables the zone's box.
 */
#include "game/enemies/StartDonutKingFight.hpp"

#include "game/core/BallTags.hpp"
#include "platform/physics/BoxCollider2D.hpp"

namespace kippo::game {

void StartDonutKingFight::OnTriggerEnter2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    auto* zone = gameObject().GetComponent<platform::BoxCollider2D>();
    if (zone && !zone->enabled()) return;  // a second ball in the same step
    if (ZoDonutKing* boss = king.Get()) boss->StartBossSequences();
    // Without a box, later entries still reach StartBossSequences, which ignores them once the
    // fight has started.
    if (zone) zone->SetEnabled(false);
}

}  // namespace kippo::game
