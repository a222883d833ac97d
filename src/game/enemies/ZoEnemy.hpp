#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class ZoObjectRotate;

// Base of the donut enemies. An enemy never decides by itself that it was hit or that a ball
// is near: the trigger zones on its object (ZoEnemyHurtEmiiter, ZoEnemyRangeCrossEmitter) call
// these. All do nothing here.
class ZoEnemy : public platform::Component {
public:
    // Within this distance of its goal a patrolling donut turns round.
    static constexpr float kPatrolTurnDistance = 0.3f;

    virtual void EnemyHurt() {}
    // A ball came into the range zone.
    virtual void EnemyRangeCrossed() {}
    // Every physics step while a ball stays in range; true when the ball is left of the zone.
    virtual void EnemyRangeCrossed(bool enterFromLeft) {}
    virtual void EnemyAttack() {}

protected:
    // One patrol step of a donut: `body` moves straight towards the patrol end it heads for by at
    // most `speed` / 1000 units, never beyond it, and `rotateObject` rolls that way (`Rotationspeed`
    // / 100 degrees a step). True when the body is now at that end; the caller turns it round.
    // A donut missing its body or the patrol end it heads for stands still.
    static bool PatrolStep(platform::GameObject* body, const platform::Handle<platform::GameObject>& pointLeft,
                           const platform::Handle<platform::GameObject>& pointRight, bool towardFirstPoint, float speed,
                           float rotationSpeed, ZoObjectRotate* rotateObject);
    // Creates the effect template at `at`, unturned, in the enemy's scene; nothing for "".
    void SpawnEffect(const std::string& effect, glm::vec3 at);
};

}  // namespace kippo::game
