#pragma once

#include "game/core/EventEmmiter.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class ZoEnemy;

// The hurt zone of an enemy: a ball entering it hurts the enemy. No bus event, no PlayerTags.
class ZoEnemyHurtEmiiter : public EventEmmiter {
public:
    platform::Handle<ZoEnemy> enemy;

    // Also bound to animation events and scene callbacks.
    void TriggerEnemyHurt();

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
