#pragma once

#include "GameSession.hpp"
#include "content/EventCatalogue.hpp"
#include "game/core/GameManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::testing {

// A headless engine with a GameManager whose bus knows every catalogue name: the starting point
// of unit tests of game components. Log lines are captured, not echoed.
class GameStage {
public:
    GameStage() {
        platform::Log::SetEchoToStderr(false);
        engine.BuildBatch([this] {
            content::EventCatalogue::SetLists(engine.CreateObject("GameManager").AddComponent<game::GameManager>());
        });
    }
    ~GameStage() { platform::Log::SetEchoToStderr(true); }

    game::EventManager& bus() { return *game::GameManager::Instance()->EventsController; }
    void Trigger(game::EnumUtil::EventTye channel, std::string_view name) { bus().Trigger(channel, name); }

    app::GameSession session;
    platform::Engine& engine = session.engine();
    platform::LogCapture log;
};

}  // namespace kippo::testing
