#pragma once

namespace kippo::game {

// Settings of the build, set on the GameManager.
struct GameSettings {
    // When false, MessageBox writes nothing. The fixed log lines are written all the same.
    bool isDevelopmentBuild = true;
};

}  // namespace kippo::game
