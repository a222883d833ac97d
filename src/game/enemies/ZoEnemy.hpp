#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// Base of the donut enemies. An enemy never decides by itself that it was hit or that a ball
// is near: the trigger zones on its object (ZoEnemyHurtEmiiter, ZoEnemyRangeCrossEmitter) call
// these. All do nothing here.
class ZoEnemy : public platform::Component {
public:
    virtual void EnemyHurt() {}
    // A ball came into the range zone.
    virtual void EnemyRangeCrossed() {}
    // Every physics step while a ball stays in range; true when the ball is left of the zone.
    virtual void EnemyRangeCrossed(bool enterFromLeft) {}
    virtual void EnemyAttack() {}
};

}  // namespace kippo::game
