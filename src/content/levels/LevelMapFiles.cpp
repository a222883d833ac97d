#include "content/levels/LevelMapFiles.hpp"

#include <cstdio>
#include <filesystem>

#include "game/state/DataCentre.hpp"

namespace kippo::content {
namespace {

constexpr int kLevelsPerEpisode = 20;

}  // namespace

std::string LevelMapFiles::RelativePath(int episode, int level) {
    char path[32];
    std::snprintf(path, sizeof path, "e%d/l%02d.tmj", episode, level);
    return path;
}

std::string LevelMapFiles::Path(int episode, int level) {
    return std::string(KIPPO_ASSETS_DIR) + "/levels/" + RelativePath(episode, level);
}

bool LevelMapFiles::Exists(int episode, int level) {
    if (episode < 1 || episode > static_cast<int>(game::DataCentre::EpisodeNames.size())) return false;
    if (level < 1 || level > kLevelsPerEpisode) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(Path(episode, level), error);
}

}  // namespace kippo::content
