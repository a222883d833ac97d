#pragma once

#include "game/balls/ZoBallInterface.hpp"

namespace kippo::game {

// The heavy stone ball. Its special move spins it clockwise and throws it to the right,
// whatever control is held; breakable stones give way to it while the power is taken.
class Dodido : public ZoBallInterface {
public:
    static constexpr double kSpecialPowerCoolDown = 1.5;

    Dodido() : ZoBallInterface({.freesSpecialPower = true}) {}

    // Bound to the button of the ball's power-up control.
    void StonySpecialMove();
};

}  // namespace kippo::game
