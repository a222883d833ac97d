#pragma once

#include "game/balls/ZoBallInterface.hpp"

namespace kippo::game {

// The jumper. Its special move is a jump stronger than its own, taken from anywhere, the air
// included. Jump zones do not change its jump: they only set the flag.
class Piranha : public ZoBallInterface {
public:
    static constexpr double kSpecialPowerCoolDown = 3.5;

    Piranha() : ZoBallInterface({.freesSpecialPower = true}) {}

    // Bound to the button of the ball's power-up control.
    void PiranhaSpecialMove();

    void IncreaseJump(platform::Collider& zone) override { JumpIncreased = true; }
    void DecreaseJump(platform::Collider& zone) override { JumpIncreased = false; }
};

}  // namespace kippo::game
