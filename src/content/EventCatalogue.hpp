#pragma once

#include <string>
#include <vector>

namespace kippo::content {

// Every event name the game raises or listens to, by channel; the GameManager's name lists.
struct EventCatalogue {
    static const std::vector<std::string>& GameStateEvents();
    static const std::vector<std::string>& InputEvents();
    static const std::vector<std::string>& PlayerEvents();
    static const std::vector<std::string>& LevelEvents();
    static const std::vector<std::string>& EnemyEvents();
};

}  // namespace kippo::content
