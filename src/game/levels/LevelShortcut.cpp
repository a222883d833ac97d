#include "game/levels/LevelShortcut.hpp"

#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void LevelShortcut::OnEnable() {
    if (!done_) StartRoutine(WaitForTheBus());
}

void LevelShortcut::OnDisable() {
    // Only from the bus it subscribed to, and only while that bus is still the live one.
    if (subscribedBus_ && subscribedBus_ == CurrentBus())
        UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &LevelShortcut::OnInitialize);
    subscribedBus_ = nullptr;
}

platform::Routine LevelShortcut::WaitForTheBus() {
    // The GameManager arrives with "Splash", after this object was made.
    co_await platform::WaitUntil([] { return CurrentBus() != nullptr; });
    subscribedBus_ = CurrentBus();
    SubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &LevelShortcut::OnInitialize);
}

void LevelShortcut::OnInitialize() {
    if (done_ || engine().activeScene().name != "MenuScene") return;
    done_ = true;
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &LevelShortcut::OnInitialize);
    subscribedBus_ = nullptr;
    DataCentre::currentEpisode = episode;
    DataCentre::currentLevel = level - 1;
    if (GameManager* manager = GameManager::Instance()) manager->StartRoutine(manager->LoadScene("DerezIdude", [] {}));
}

}  // namespace kippo::game
