#pragma once

#include "game/menus/CountingValueLabel.hpp"

namespace kippo::game {

// Counts the label up or down to the gems in the wallet. It keeps its shown value while hidden and counts on from
// there.
class ZoGemsMeta : public CountingValueLabel {
public:
    ZoGemsMeta() : CountingValueLabel(1.25f, 200) {}

protected:
    int TargetValue() const override;
    // Shows the starting value before the first frame.
    void Start() override { Show(); }
};

}  // namespace kippo::game
