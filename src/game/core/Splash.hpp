#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// In the "Splash" scene: starts the game 2.5 s of game time after it started.
class Splash : public platform::Component {
protected:
    void Start() override;

private:
    platform::Routine StartAfterDelay();
};

}  // namespace kippo::game
