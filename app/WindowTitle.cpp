#include "WindowTitle.hpp"

#include "game/core/GameShape.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::app {

std::string WindowTitle(const platform::Engine& engine) {
    std::string title = "Kippo Roll";
    // Every level is played in the one level scene; the game state says which.
    if (engine.activeScene().name != "DerezIdude") return title;
    using game::DataCentre;
    int episode = DataCentre::currentEpisode;
    if (episode < 1 || episode > game::GameShape::kEpisodeCount) return title;
    return title + " - " + DataCentre::EpisodeNames[static_cast<size_t>(episode - 1)] + " " + std::to_string(episode) +
           "-" + std::to_string(DataCentre::currentLevel + 1);
}

}  // namespace kippo::app
