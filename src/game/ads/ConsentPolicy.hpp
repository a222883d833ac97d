#pragma once

#include "platform/scene/EngineService.hpp"

namespace kippo::game {

// Whether a first start asks the player about personalised ads before the ad network starts.
// The program asks when a player sits at the window; headless runs, level shortcuts and tests
// that do not ask for it go on without consent (no personalised ads) and store no answer, so a
// fresh data folder starts the game exactly as before.
struct ConsentPolicy : platform::EngineService {
    explicit ConsentPolicy(platform::Engine&) {}
    bool askPlayer = false;
};

}  // namespace kippo::game
