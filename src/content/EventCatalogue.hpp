#pragma once

#include <string>
#include <vector>

namespace kippo::game {
class EventManager;
class GameManager;
}  // namespace kippo::game

namespace kippo::content {

// Every event name the game raises or listens to, by channel; the GameManager's name lists.
struct EventCatalogue {
    // Sets the GameManager's five name lists, as "Splash" builds it.
    static void SetLists(game::GameManager& manager);
    // Registers every name into the bus at once, without waiting for the GameManager: tools and
    // tests that listen from the engine's start then hear the game from its first frame.
    static void Register(game::EventManager& bus);
    static const std::vector<std::string>& GameStateEvents();
    static const std::vector<std::string>& InputEvents();
    static const std::vector<std::string>& PlayerEvents();
    static const std::vector<std::string>& LevelEvents();
    static const std::vector<std::string>& EnemyEvents();
};

}  // namespace kippo::content
