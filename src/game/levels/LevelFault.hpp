#pragma once

#include <string_view>

namespace kippo::platform {
class Engine;
}

namespace kippo::game {

// What the level scene does when it cannot be played (a missing or broken map, no level
// object for the chosen level): it says `why` in the log and takes the player back to the main
// menu through the GameManager's loading sequence, where a message box tells them `notice`,
// instead of crashing or leaving an empty level.
class LevelFault {
public:
    static void BackToMenu(platform::Engine& engine, std::string_view why, std::string_view notice);
};

}  // namespace kippo::game
