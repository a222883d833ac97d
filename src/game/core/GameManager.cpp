/*
 * Gives the game's components access to the engine's event bus and runs the timed, announced scene
 * change. Enabling the manager fetches the bus and registers the event names on it. StartGame then
 * starts Initialize, which hands over to a separate LoadScene routine for "MenuScene" and ends a
 * frame later. Listeners follow the load through the events alone, so their order matters to them.
 */
#include "game/core/GameManager.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

using platform::NextFrame;
using platform::Routine;
using platform::WaitForSeconds;
using platform::WaitUntil;

EventManager* CurrentBus() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? &engine->Service<EventManager>() : nullptr;
}

void ReportNoBus(std::string_view eventName) {
    platform::Log::Error("event \"" + std::string(eventName) + "\" outside any running engine: there is no bus");
}

// A copy that a later scene brings along registers the first one's names again, which changes
// nothing: the names are there already and their listeners stay.
void GameManager::OnEnable() {
    EventsController = &engine().Service<EventManager>();
    EventsController->Init();
}

void GameManager::StartGame() { StartRoutine(Initialize()); }

Routine GameManager::Initialize() {
    StartRoutine(LoadScene("MenuScene", [] {}));
    co_await NextFrame{};
}

Routine GameManager::LoadScene(std::string sceneName, std::function<void()> callback) {
    co_await WaitForSeconds{0.1};
    TriggerEvent(EnumUtil::GAME_EVENT, "SceneLoading");
    auto operation = engine().LoadSceneAsync(sceneName);
    OperationAsync = operation;
    platform::Log::Info("ata");
    // The lambda keeps its own copy of the operation, so a later load that overwrites
    // OperationAsync does not change which one this routine waits for.
    auto loaded = [operation] { return operation->isDone; };
    co_await WaitUntil(loaded);
    platform::Log::Info("ata2");
    co_await WaitForSeconds{1.0};
    TriggerEvent(EnumUtil::GAME_EVENT, "SceneLoaded");
    co_await WaitForSeconds{0.2};
    TriggerEvent(EnumUtil::GAME_EVENT, "Initialize");
    if (callback) callback();
}

}  // namespace kippo::game
