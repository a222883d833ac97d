#pragma once

#include "game/core/EventEmmiter.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class ZoEnemy;

// The range zone around an enemy: tells the enemy when a ball comes in, and on every physics
// step while it stays, from which side (left of the zone's x or not). No bus event.
class ZoEnemyRangeCrossEmitter : public EventEmmiter {
public:
    platform::Handle<ZoEnemy> enemy;

    // Also bound to animation events and scene callbacks.
    void TriggerEnemyRangeCross();

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnTriggerStay2D(platform::Collider& other) override;
};

}  // namespace kippo::game
