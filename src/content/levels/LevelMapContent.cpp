/*
 * Builds a level's content when its level object is switched on, at most once. The path runs from
 * a check that the file exists, through the loader, to the content builder, and each stage that
 * fails logs its reasons and ends in GiveUp. Either outcome sets a flag that makes later
 * switch-ons return at once.
 */
#include "content/levels/LevelMapContent.hpp"

#include <filesystem>

#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "game/levels/LevelFault.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::content {

void LevelMapContent::OnEnable() {
    const std::string brokenNotice = "Level " + levelName + " could not be loaded: its map is damaged.";
    // Switched on again (a second InitializeLevel): the content is there and wakes with it.
    if (built_ || failed_) return;
    // With an error code the check does not throw; a file system error counts as a missing map.
    std::error_code error;
    if (!std::filesystem::is_regular_file(mapFile, error)) {
        GiveUp("level " + levelName + " has no map yet (" + displayName + ")",
               "Level " + levelName + " is not ready yet: it is coming soon!");
        return;
    }
    LevelMapLoad load = LevelMapLoader::LoadFile(mapFile, displayName);
    if (!load.ok()) {
        for (const LevelMapError& fault : load.errors) platform::Log::Error(fault.ToString());
        GiveUp("level " + levelName + " cannot be played: " + displayName + " has " +
                   std::to_string(load.errors.size()) + (load.errors.size() == 1 ? " error" : " errors"),
               brokenNotice);
        return;
    }
    // The map is present here, because a load that is not ok has returned above.
    LevelContent content = LevelContentLoader::Build(engine(), *load.map, gameObject());
    for (const std::string& warning : content.warnings) platform::Log::Warning(warning);
    if (!content.ok()) {
        for (const std::string& problem : content.problems) platform::Log::Error(problem);
        GiveUp("level " + levelName + " cannot be played: " + displayName + " could not be built", brokenNotice);
        return;
    }
    built_ = true;
}

void LevelMapContent::GiveUp(const std::string& why, const std::string& notice) {
    // Set before leaving, so the level is not read and reported again if the object is switched on
    // once more.
    failed_ = true;
    game::LevelFault::BackToMenu(engine(), why + ": back to the menu", notice);
}

}  // namespace kippo::content
