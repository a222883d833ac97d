/*
 * Passes a ball's entry on to the linked enemy as a hurt; without a live enemy behind the handle
 * nothing happens.
 */
#include "game/core/ZoEnemyHurtEmiiter.hpp"

#include "game/core/BallTags.hpp"
#include "game/enemies/ZoEnemy.hpp"
#include "platform/physics/Collider.hpp"

namespace kippo::game {

void ZoEnemyHurtEmiiter::TriggerEnemyHurt() {
    if (ZoEnemy* target = enemy.Get()) target->EnemyHurt();
}

void ZoEnemyHurtEmiiter::OnTriggerEnter2D(platform::Collider& other) {
    if (IsBall(other.gameObject())) TriggerEnemyHurt();
}

}  // namespace kippo::game
