#include "game/levels/LevelFault.hpp"

#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

void LevelFault::BackToMenu(platform::Engine& engine, std::string_view why) {
    // A fault of the game's data, not a debug message: always written.
    platform::Log::Error(why);
    if (GameManager* manager = GameManager::Instance()) {
        manager->StartRoutine(manager->LoadScene("MenuScene", [] {}));
    } else {
        engine.LoadScene("MenuScene");
    }
}

}  // namespace kippo::game
