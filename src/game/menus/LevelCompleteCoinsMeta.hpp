#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// The coins the run's completed levels paid, counted up on the level-complete menu: from 0
// each time the menu opens, quickly at first, easing into the exact total.
class LevelCompleteCoinsMeta : public platform::Component {
public:
    platform::Handle<platform::Label> label;  // the label of its own object, taken when enabled
    float val = 0;                            // the value shown

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();
};

}  // namespace kippo::game
