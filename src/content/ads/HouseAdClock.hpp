#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::content {

class HouseAdNetwork;

// Drives the house ad network on the engine's frames, in unscaled time: an ad keeps its own
// clock even while the game's time stands still.
class HouseAdClock : public platform::Component {
protected:
    void Update() override;

private:
    bool seen_ = false;
    unsigned installsSeen_ = 0;        // the engine's network installs when last looked at
    HouseAdNetwork* house_ = nullptr;  // its network then, if it is the house network
};

}  // namespace kippo::content
