/*
 * Turns episode and level numbers into the path of a map file and tells whether that file exists.
 * The folder is looked up anew on each call, so a path follows the environment variable as it
 * stands at that moment.
 */
#include "content/levels/LevelMapFiles.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "content/GameAssets.hpp"
#include "game/core/GameShape.hpp"

namespace kippo::content {

std::string LevelMapFiles::RelativePath(int episode, int level) {
    char path[32];
    // Episode 1, level 5 gives "e1/l05.tmj"; the level is padded to two digits.
    std::snprintf(path, sizeof path, "e%d/l%02d.tmj", episode, level);
    return path;
}

namespace {

const char* ChosenFolder() {
    const char* chosen = std::getenv("KIPPO_LEVELS_DIR");
    // A variable set to an empty text counts as unset.
    return chosen && *chosen ? chosen : nullptr;
}

}  // namespace

std::string LevelMapFiles::Folder() {
    if (const char* chosen = ChosenFolder()) return chosen;
    return (GameAssets::Folder() / "levels").string();
}

std::string LevelMapFiles::Path(int episode, int level) {
    return (std::filesystem::path(Folder()) / RelativePath(episode, level)).string();
}

std::string LevelMapFiles::DisplayPath(int episode, int level) {
    if (ChosenFolder()) return Path(episode, level);
    return "assets/levels/" + RelativePath(episode, level);
}

bool LevelMapFiles::Exists(int episode, int level) {
    if (episode < 1 || episode > game::GameShape::kEpisodeCount) return false;
    if (level < 1 || level > game::GameShape::kLevelsPerEpisode) return false;
    // The error code keeps a file system failure from throwing; it reads as no map.
    std::error_code error;
    return std::filesystem::is_regular_file(Path(episode, level), error);
}

}  // namespace kippo::content
