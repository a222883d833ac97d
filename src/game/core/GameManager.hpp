#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventManager.hpp"
#include "game/core/GameSettings.hpp"
#include "game/core/Singleton.hpp"
#include "platform/scene/AsyncOperation.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// Bootstrap singleton: registers its event names into the engine's bus when enabled and runs
// the scene-loading sequence. Its routines run on this persistent object, so they survive the
// scene change they cause.
class GameManager : public Singleton<GameManager> {
public:
    EventManager* EventsController = nullptr;  // the engine's bus, once enabled
    std::vector<std::string> GameStateEvents;  // names registered on GAME_EVENT
    std::vector<std::string> InputEvents;
    std::vector<std::string> PlayerEvents;
    std::vector<std::string> LevelEvents;
    std::vector<std::string> EnemyEvents;
    GameSettings gameSettings;
    std::shared_ptr<platform::AsyncOperation> OperationAsync;  // the load started last

    void StartGame();
    platform::Routine Initialize();
    // Loads sceneName with the announced sequence: "SceneLoading" after 0.1 s, the load,
    // "SceneLoaded" 1 s after it finished, "Initialize" 0.2 s later, then the callback.
    platform::Routine LoadScene(std::string sceneName, std::function<void()> callback);

protected:
    void OnEnable() override;
};

// The bus of the running engine, made on first use; null only outside any engine. Components
// live inside an engine, so it is there whenever one of them subscribes, unsubscribes or
// triggers. A request made outside any engine is not lost silently: it is an error in the log.
EventManager* CurrentBus();
// The error line for a bus request made outside any engine.
void ReportNoBus(std::string_view eventName);

template <class T>
void SubscribeEvent(EnumUtil::EventTye channel, std::string_view name, T* target, void (T::*method)()) {
    if (EventManager* bus = CurrentBus()) return bus->Subscribe(channel, name, VoidEvents(target, method));
    ReportNoBus(name);
}

template <class T>
void UnSubscribeEvent(EnumUtil::EventTye channel, std::string_view name, T* target, void (T::*method)()) {
    if (EventManager* bus = CurrentBus()) return bus->UnSubscribe(channel, name, VoidEvents(target, method));
    ReportNoBus(name);
}

inline void TriggerEvent(EnumUtil::EventTye channel, std::string_view name) {
    if (EventManager* bus = CurrentBus()) return bus->Trigger(channel, name);
    ReportNoBus(name);
}

}  // namespace kippo::game
