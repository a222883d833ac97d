/*
 * Reports balls near an enemy to that enemy: entry gives a call without a side, staying gives one
 * with the side.
 */
#include "game/core/ZoEnemyRangeCrossEmitter.hpp"

#include "game/core/BallTags.hpp"
#include "game/enemies/ZoEnemy.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

void ZoEnemyRangeCrossEmitter::TriggerEnemyRangeCross() {
    if (ZoEnemy* target = enemy.Get()) target->EnemyRangeCrossed();
}

void ZoEnemyRangeCrossEmitter::OnTriggerEnter2D(platform::Collider& other) {
    if (IsBall(other.gameObject())) TriggerEnemyRangeCross();
}

void ZoEnemyRangeCrossEmitter::OnTriggerStay2D(platform::Collider& other) {
    if (!IsBall(other.gameObject())) return;
    ZoEnemy* target = enemy.Get();
    if (!target) return;
    const platform::Rigidbody2D* body = other.attachedRigidbody();
    float x = body ? body->position().x : other.transform().position().x;
    // The test is strict: with the zone at x 5, a ball at 4.9 passes true and one at exactly 5
    // passes false.
    target->EnemyRangeCrossed(x < transform().position().x);
}

}  // namespace kippo::game
