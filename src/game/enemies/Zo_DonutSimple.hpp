#pragma once

#include <string>

#include "game/enemies/ZoEnemy.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

// A donut rolling back and forth between two points. Each ball in its hurt zone costs it a
// life; the last one kills it, leaving `endingEffect`. A level pause stops it where it is.
class Zo_DonutSimple : public ZoEnemy {
public:
    platform::Handle<platform::GameObject> Point_left;
    platform::Handle<platform::GameObject> Point_right;
    platform::Handle<platform::Rigidbody2D> mainRigidBody;  // its transform is what moves
    bool Petrol = true;
    float speed = 10;          // thousandths of a unit a physics step
    float Rotationspeed = 10;  // hundredths of a degree a physics step
    platform::Handle<ZoObjectRotate> rotateObject;
    bool toward_firstPoint = true;  // heading for Point_left
    std::string endingEffect;       // template path
    int Lives = 1;

    void EnemyHurt() override;
    void EnemyRangeCrossed() override;
    void OnGamePaused();
    void OnGameResume();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool patrolBeforePause_ = true;
    bool paused_ = false;
};

}  // namespace kippo::game
