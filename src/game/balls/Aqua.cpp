/*
 * Keeps the ball rolling on land and swimming in liquid, and remembers for a moment how it came
 * out. The trigger callbacks count liquids and record the exit, the physics step ends a climb once
 * the wall is lost, and the special move reads this state before it throws the ball.
 */
#include "game/balls/Aqua.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void Aqua::OnJump() {
    if (IsInLiquid) {
        jump = true;  // a stroke: no sound, no lock, no ground test
        return;
    }
    if (!lockJump) TakeJump();
}

void Aqua::FixedUpdate() {
    // Only a new exit from the liquid can set this again, so touching another wall later does not
    // bring the climb back.
    if (climbingOut_ && !TouchesWall()) climbingOut_ = false;
    if (!IsInLiquid) {
        MotionStep();
        return;
    }
    if (platform::Rigidbody2D* body = rigidBody.Get()) {
        // Never halved in liquid: the jump lock means nothing to a swimmer.
        if (leftPressed) {
            body->AddTorque(moveForce);
            body->AddForce({-(moveForce + kSwimBoost), 0});
        } else if (rightPressed) {
            body->AddTorque(-moveForce);
            body->AddForce({moveForce + kSwimBoost, 0});
        }
        if (jump) body->AddForce({0, kStroke}, platform::ForceMode::Impulse);
    }
    jump = false;
}

void Aqua::OnTriggerEnter2D(platform::Collider& other) {
    ZoBallInterface::OnTriggerEnter2D(other);
    if (other.CompareTag("Liquid")) {
        ++liquids_;
        IsInLiquid = true;
    }
}

void Aqua::OnTriggerExit2D(platform::Collider& other) {
    ZoBallInterface::OnTriggerExit2D(other);
    if (!other.CompareTag("Liquid") || liquids_ == 0) return;
    // From two overlapping pools, leaving one takes the count from 2 to 1 and the ball swims on.
    IsInLiquid = --liquids_ > 0;
    if (IsInLiquid) return;
    leftLiquidAt_ = engine().time().time;
    climbingOut_ = TouchesWall();
}

bool Aqua::TouchesWall() const {
    const platform::Collider* collider = ownCollider();
    return collider && collider->IsTouchingWall(0);
}

bool Aqua::AtTheWater() const {
    if (IsInLiquid || climbingOut_) return true;
    // Left at 10.0, the throw still works at 10.25 and is refused at 10.3.
    return leftLiquidAt_ >= 0 && engine().time().time - leftLiquidAt_ <= kThrowGrace;
}

void Aqua::AquaSpecialMove() {
    if (!AtTheWater()) return;
    RunSpecialMove(kSpecialPowerCoolDown, [this](platform::Rigidbody2D& body) {
        body.AddForce({0, jumpForce + 60}, platform::ForceMode::Impulse);
    });
}

}  // namespace kippo::game
