#pragma once

#include "game/balls/ZoBallInterface.hpp"

namespace kippo::game {

// The water ball. On land it rolls and jumps like the others, except that it may take its one
// jump while falling (no ground test). Inside a "Liquid" trigger it swims: a stronger push with a
// spin, and a fixed upward stroke on every "Jump", with no lock. Its special move, only in
// liquid, throws it up out of the water. Jump zones only set its flag.
class Aqua : public ZoBallInterface {
public:
    static constexpr double kSpecialPowerCoolDown = 3.5;
    static constexpr float kStroke = 5;      // newton-seconds, whatever jumpForce is
    static constexpr float kSwimBoost = 10;  // newtons over moveForce in liquid

    bool IsInLiquid = false;

    Aqua() : ZoBallInterface({.freesSpecialPower = true}) {}

    // Bound to the button of the ball's power-up control; nothing happens out of liquid.
    void AquaSpecialMove();

    void OnJump() override;
    void IncreaseJump(platform::Collider& zone) override { JumpIncreased = true; }
    void DecreaseJump(platform::Collider& zone) override { JumpIncreased = false; }
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnTriggerExit2D(platform::Collider& other) override;

protected:
    void FixedUpdate() override;

private:
    // Liquid triggers overlapped now: passing from one pool shape into the next keeps it swimming.
    int liquids_ = 0;
};

}  // namespace kippo::game
