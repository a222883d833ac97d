#include "game/balls/Aqua.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace kippo::game {

void Aqua::OnJump() {
    if (IsInLiquid) {
        jump = true;  // a stroke: no sound, no lock, no ground test
        return;
    }
    if (!lockJump) TakeJump();
}

void Aqua::FixedUpdate() {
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
    if (other.CompareTag("Liquid") && liquids_ > 0) IsInLiquid = --liquids_ > 0;
}

void Aqua::AquaSpecialMove() {
    if (!IsInLiquid) return;
    RunSpecialMove(kSpecialPowerCoolDown, [this](platform::Rigidbody2D& body) {
        body.AddForce({0, jumpForce + 60}, platform::ForceMode::Impulse);
    });
}

}  // namespace kippo::game
