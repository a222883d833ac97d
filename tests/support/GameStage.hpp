#pragma once

#include "content/EventCatalogue.hpp"
#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Stepper.hpp"

namespace kippo::testing {

// A headless engine with a GameManager whose bus knows every catalogue name: the starting point
// of unit tests of game components. Log lines are captured, not echoed.
class GameStage {
public:
    GameStage() : stepper(engine) {
        platform::Log::SetEchoToStderr(false);
        engine.BuildBatch([this] {
            auto& manager = engine.CreateObject("GameManager").AddComponent<game::GameManager>();
            manager.GameStateEvents = content::EventCatalogue::GameStateEvents();
            manager.InputEvents = content::EventCatalogue::InputEvents();
            manager.PlayerEvents = content::EventCatalogue::PlayerEvents();
            manager.LevelEvents = content::EventCatalogue::LevelEvents();
            manager.EnemyEvents = content::EventCatalogue::EnemyEvents();
        });
    }
    ~GameStage() { platform::Log::SetEchoToStderr(true); }

    game::EventManager& bus() { return *game::GameManager::Instance()->EventsController; }
    void Trigger(game::EnumUtil::EventTye channel, std::string_view name) { bus().Trigger(channel, name); }

    platform::Engine engine;
    platform::Stepper stepper;
    platform::LogCapture log;
};

}  // namespace kippo::testing
