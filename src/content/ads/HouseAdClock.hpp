#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::content {

// Drives the house ad network on the engine's frames, in unscaled time: an ad keeps its own
// clock even while the game's time stands still.
class HouseAdClock : public platform::Component {
protected:
    void Update() override;
};

}  // namespace kippo::content
