#pragma once

#include "game/menus/CountingValueLabel.hpp"

namespace kippo::game {

// Counts the label up or down to the coins in the wallet. It keeps its shown value while hidden and counts on from
// there.
class ZoCoinsMeta : public CountingValueLabel {
public:
    ZoCoinsMeta() : CountingValueLabel(1.25f, 200) {}

protected:
    int TargetValue() const override;
    // Shows the starting value before the first frame.
    void Start() override { Show(); }
};

}  // namespace kippo::game
