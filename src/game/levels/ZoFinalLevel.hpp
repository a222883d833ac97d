#pragma once

#include "game/levels/ZoLevel.hpp"

namespace kippo::game {

// The boss level: its completion rates 3 stars and pays the coin award of a 3-star level,
// but unlocks nothing. It starts NORMAL; the boss arena's camera zone makes it FINAL_STAGE.
class ZoFinalLevel : public ZoLevel {
public:
    void FinalResults() override { Award(3, true); }

protected:
    bool IsNormalLevel() const override { return false; }
};

}  // namespace kippo::game
