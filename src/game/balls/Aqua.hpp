#pragma once

#include "game/balls/ZoBallInterface.hpp"

namespace kippo::game {

// The water ball. On land it rolls and jumps like the others, except that it may take its one
// jump while falling (no ground test). Inside a "Liquid" trigger it swims: a stronger push with a
// spin, and a fixed upward stroke on every "Jump", with no lock. Its special move, only in
// liquid, throws it up out of the water. Jump zones only set its flag.
//
// Swimming into a bank, its spin climbs the wall: up out of the surface, and back in when the
// wall is too high. A throw tapped there must not be lost to that bob, so for the throw the
// ball is still at the water while it climbs the wall it came out along (until it rolls over
// the top or leaves the wall), and for a short grace after it leaves the water any other way,
// as a jump has a grace after a ledge. Rolling on land or in the air well above the surface,
// the throw is refused.
class Aqua : public ZoBallInterface {
public:
    static constexpr double kSpecialPowerCoolDown = 3.5;
    static constexpr float kStroke = 5;      // newton-seconds, whatever jumpForce is
    static constexpr float kSwimBoost = 10;  // newtons over moveForce in liquid
    // Seconds after leaving the water (not up a wall) that the throw still works: a stroke that
    // breaks the surface, a roll out over a low edge. A throw or a jump is well clear by then.
    static constexpr double kThrowGrace = 0.25;

    bool IsInLiquid = false;

    Aqua() : ZoBallInterface({.freesSpecialPower = true}) {}

    // Bound to the button of the ball's power-up control; nothing happens away from the water.
    void AquaSpecialMove();

    void OnJump() override;
    void IncreaseJump(platform::Collider& zone) override { JumpIncreased = true; }
    void DecreaseJump(platform::Collider& zone) override { JumpIncreased = false; }
    void OnTriggerEnter2D(platform::Collider& other) override;
    void OnTriggerExit2D(platform::Collider& other) override;

protected:
    void FixedUpdate() override;

private:
    bool TouchesWall() const;
    // In the water, climbing out of it up a wall, or just out of it: where the throw works.
    bool AtTheWater() const;

    // Liquid triggers overlapped now: passing from one pool shape into the next keeps it swimming.
    int liquids_ = 0;
    double leftLiquidAt_ = -1;  // game time the ball last came out of the water; -1: never was in
    bool climbingOut_ = false;  // out of the water up the wall it touched as it came out
};

}  // namespace kippo::game
