#pragma once

#include "game/levels/ZoLevel.hpp"

namespace kippo::game {

// A level against the clock (its timed platforms vanish): TIME_ATTACK from the start, so no
// revive is offered; every completion rates 3 stars, pays nothing and unlocks nothing.
class ZoTimeAttackLevel : public ZoLevel {
public:
    void FinalResults() override { Award(3, false); }

protected:
    EnumUtil::LevelType StartingLevelType() const override { return EnumUtil::TIME_ATTACK; }
    bool IsNormalLevel() const override { return false; }
};

}  // namespace kippo::game
