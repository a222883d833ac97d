#pragma once

#include "game/enemies/ZoEnemy.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

// A donut that waits until a ball comes into range, then jumps at it once, spinning. 0.2 s
// into the jump it is armed: the first thing its body (ZoBombMainBody) touches then makes it
// explode. A level pause hangs it in the air and gives it back its flight on resume.
class Zo_DonutBomb : public ZoEnemy {
public:
    static constexpr double kArmingDelay = 0.2;
    static constexpr float kJumpSpin = 3.0f;  // degrees a physics step

    bool JumpAttack = false;  // the jump is launched; it happens once
    platform::Handle<platform::Rigidbody2D> mainBody;
    float JumpForce = 175;
    float bounceAngle = 0;  // sideways part of the jump direction, towards the ball when positive
    platform::Handle<ZoObjectRotate> rotateAbleObject;
    platform::Handle<platform::GameObject> RangeCollider;  // switched off at the jump
    bool Attacked = false;                                 // armed
    glm::vec3 DonutRotation{0.0f};
    glm::vec3 LastVelocity{0.0f};

    void EnemyRangeCrossed(bool enterFromLeft) override;
    void EnemyAttack() override { ZoEnemy::EnemyAttack(); }
    void SetAttack() { Attacked = true; }
    bool getAttacked() const { return Attacked; }
    void OnLevelPaused();
    void OnLevelResume();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool frozen_ = false;  // paused in the air: resume only what a pause held
};

}  // namespace kippo::game
