#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/core/GameShape.hpp"

namespace kippo::testing {

// A level that has no map yet, for the tests of what the game does when one is reached. Levels
// are made from the front of each episode, so the search starts at the very last level and
// walks back: the level it finds stays free the longest.
struct MissingLevel {
    int episode = 0;
    int level = 0;
    std::string Flag() const { return std::to_string(episode) + "-" + std::to_string(level); }
    // The map's path as the game names it in its messages.
    std::string MapPath() const {
        return "assets/levels/e" + std::to_string(episode) + "/l" + (level < 10 ? "0" : "") + std::to_string(level) +
               ".tmj";
    }
};

inline std::optional<MissingLevel> FindMissingLevel() {
    using game::GameShape;
    const std::filesystem::path root = std::filesystem::path(KIPPO_ASSETS_DIR).parent_path();
    for (int episode = GameShape::kEpisodeCount; episode >= 1; --episode) {
        for (int level = GameShape::kLevelsPerEpisode; level >= 1; --level) {
            MissingLevel missing{episode, level};
            if (!std::filesystem::exists(root / missing.MapPath())) return missing;
        }
    }
    return std::nullopt;
}

}  // namespace kippo::testing
