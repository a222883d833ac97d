#pragma once

#include "game/menus/CountingValueLabel.hpp"

namespace kippo::game {

// Counts up to the run's level-completion coins, from zero every time its menu opens.
class LevelCompleteCoinsMeta : public CountingValueLabel {
public:
    LevelCompleteCoinsMeta() : CountingValueLabel(1.35f, 100) {}

protected:
    int TargetValue() const override;
    void OnEnable() override;
};

}  // namespace kippo::game
