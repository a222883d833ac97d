#include "game/levels/LevelFault.hpp"

#include <string>

#include "game/menus/MainMenuReturn.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

void LevelFault::BackToMenu(platform::Engine& engine, std::string_view why, std::string_view notice) {
    // A fault of the game's data, not a debug message: always written.
    platform::Log::Error(why);
    MainMenuReturn::Start(engine, std::string(notice));
}

}  // namespace kippo::game
