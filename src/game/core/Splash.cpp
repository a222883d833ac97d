/*
 * Waits in a routine, then asks the GameManager to start; without a registered manager nothing
 * happens.
 */
#include "game/core/Splash.hpp"

#include "game/core/GameManager.hpp"

namespace kippo::game {

void Splash::Start() { StartRoutine(StartAfterDelay()); }

platform::Routine Splash::StartAfterDelay() {
    co_await platform::WaitForSeconds{2.5};
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

}  // namespace kippo::game
