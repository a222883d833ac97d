#include "content/levels/LevelMapFiles.hpp"

#include <cstdio>
#include <filesystem>

#include "content/GameAssets.hpp"
#include "game/core/GameShape.hpp"

namespace kippo::content {

std::string LevelMapFiles::RelativePath(int episode, int level) {
    char path[32];
    std::snprintf(path, sizeof path, "e%d/l%02d.tmj", episode, level);
    return path;
}

std::string LevelMapFiles::Path(int episode, int level) {
    return (GameAssets::Folder() / "levels" / RelativePath(episode, level)).string();
}

bool LevelMapFiles::Exists(int episode, int level) {
    if (episode < 1 || episode > game::GameShape::kEpisodeCount) return false;
    if (level < 1 || level > game::GameShape::kLevelsPerEpisode) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Path(episode, level), error);
}

}  // namespace kippo::content
