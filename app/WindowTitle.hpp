#pragma once

#include <string>

namespace kippo::platform {
class Engine;
}

namespace kippo::app {

// The window's title: the game's name, and in a level the episode and level played, so a
// player with many windows finds the game and sees where they left it.
std::string WindowTitle(const platform::Engine& engine);

}  // namespace kippo::app
