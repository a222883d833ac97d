#pragma once

#include <string>

#include "game/enemies/ZoEnemy.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

// A patrolling donut in a helmet. While it has more than one life it charges at `speedOffset`
// times its speed along a patrol leg that leads towards a ball in its range; a charge lasts
// until the next patrol end. The first hit knocks the helmet off (its picture becomes
// `SimpleDonutSprite`); every hit leaves `endingEffect`.
class Zo_DonutHalmet : public ZoEnemy {
public:
    platform::Handle<platform::GameObject> Point_left;
    platform::Handle<platform::GameObject> Point_right;
    platform::Handle<platform::Rigidbody2D> mainRigidBody;
    bool Petrol = true;
    float speed = 10;
    float Rotationspeed = 10;
    float speedOffset = 2;  // the charge multiplier
    platform::Handle<ZoObjectRotate> rotateObject;
    bool toward_firstPoint = true;
    std::string endingEffect;
    int Lives = 1;
    float startingSpeed = 0;          // `speed` as it was when enabled
    float startingRotationSpeed = 0;  // `Rotationspeed` as it was when enabled
    bool isCharging = false;          // until the next patrol end
    // The helmetless picture: a child of rotateObject's object, shown in place of the others.
    platform::Handle<platform::GameObject> SimpleDonutSprite;
    bool levelPaused = false;

    void EnemyHurt() override;
    void EnemyRangeCrossed(bool enterFromLeft) override;
    void IncreaseSpeed();
    void ResetSpeed();
    void OnLevelPaused() { levelPaused = true; }
    void OnLevelResume() { levelPaused = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    glm::vec3 EffectPlace() const;
};

}  // namespace kippo::game
