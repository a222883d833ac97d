#include <string>

#include "content/GameContent.hpp"
#include "content/LevelSceneParts.hpp"
#include "content/Scenes.hpp"
#include "content/levels/LevelMapContent.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "content/levels/LevelMapFiles.hpp"
#include "game/audio/MusicPlayer.hpp"
#include "game/core/GameShape.hpp"
#include "game/levels/ZoLevelController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {


// The controller of one episode with its twenty level objects, all switched off: the
// controller switches on the one of currentLevel, which reads its map only then.
void BuildLevelController(platform::Engine& engine, int episode) {
    platform::GameObject& root = engine.CreateObject("LevelController");
    auto& controller = root.AddComponent<game::ZoLevelController>();
    // Each episode records its stars into its own twenty StarEarned slots, counted from 1 here.
    using game::GameShape;
    controller.StartingLevelID = GameShape::StarSlot(episode, 1) + 1;
    controller.EndingLevelID = GameShape::StarSlot(episode, GameShape::kLevelsPerEpisode) + 1;
    if (episode < 1 || episode > GameShape::kEpisodeCount) return;
    for (int level = 1; level <= GameShape::kLevelsPerEpisode; ++level) {
        platform::GameObject& object = engine.CreateObject("Level " + std::to_string(level), &root);
        object.SetActive(false);
        auto& content = object.AddComponent<LevelMapContent>();
        content.mapFile = LevelMapFiles::Path(episode, level);
        content.displayName = LevelMapFiles::DisplayPath(episode, level);
        content.levelName = std::to_string(episode) + "-" + std::to_string(level);
        if (const auto* other = engine.FindService<LevelMapOverride>(); other && !other->file.empty()) {
            content.mapFile = other->file;
            content.displayName = other->displayName.empty() ? other->file : other->displayName;
        }
        controller.Levels.emplace_back(object);
    }
}

}  // namespace

void BuildLevelScene(platform::Engine& engine) {
    // Objects wake in the order they are made: the parts first, then the controller, whose
    // level object raises "LevelStart" as it wakes.
    engine.Service<LevelSceneParts>().BuildAll(engine);
    BuildLevelController(engine, game::DataCentre::currentEpisode);
    // Each episode's levels play the episode's own music, named after it.
    const int episode = game::DataCentre::currentEpisode;
    const auto& episodes = game::DataCentre::EpisodeNames;
    engine.CreateObject("MusicPlayer").AddComponent<game::MusicPlayer>().MusicName =
        episode >= 1 && episode <= static_cast<int>(episodes.size()) ? episodes[static_cast<size_t>(episode - 1)]
                                                                     : std::string(kLevelScene);
}

}  // namespace kippo::content
