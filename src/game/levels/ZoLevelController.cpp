/*
 * Picks the level object to play from the Levels list and later records its stars.
 * DataCentre::currentLevel drives both: InitializeLevel uses it as a list index, UpdateStars as an
 * offset into the star records. The rating itself comes from the level, which leaves it in
 * DataCentre::clearLevelStarEarned on the same "LevelComplete" event this controller listens to.
 */
#include "game/levels/ZoLevelController.hpp"

#include <string>

#include "game/core/GameManager.hpp"
#include "game/core/MessageBox.hpp"
#include "game/levels/LevelFault.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {
namespace {

struct Subscription {
    const char* name;
    void (ZoLevelController::*handler)();
};

const Subscription kSubscriptions[] = {
    {"LevelStart", &ZoLevelController::OnLevelStart},
    {"LevelFailed", &ZoLevelController::OnLevelFail},
    {"LevelRevive", &ZoLevelController::OnLevelRevive},
    {"LevelComplete", &ZoLevelController::OnLevelComplete},
    {"LevelCheckPointCrossed", &ZoLevelController::OnCheckPointCrossed},
};

}  // namespace

// Subscribes before InitializeLevel, because switching the level on there leads to its
// "LevelStart", which this controller also handles.
void ZoLevelController::OnEnable() {
    LevelController::OnEnable();
    for (const Subscription& s : kSubscriptions) SubscribeEvent(EnumUtil::LEVEL_EVENT, s.name, this, s.handler);
    InitializeLevel();
}

void ZoLevelController::OnDisable() {
    for (const Subscription& s : kSubscriptions) UnSubscribeEvent(EnumUtil::LEVEL_EVENT, s.name, this, s.handler);
    LevelController::OnDisable();
}

// Everything in the list goes off before the chosen level goes on, so no two of its levels are
// active together. An index outside the list and an empty entry both end in the return to the
// menu.
void ZoLevelController::InitializeLevel() {
    DisableAllZoLevels();
    int level = DataCentre::currentLevel;
    platform::GameObject* chosen =
        level >= 0 && level < static_cast<int>(Levels.size()) ? Levels[static_cast<size_t>(level)].Get() : nullptr;
    if (!chosen) {
        // Nothing to play: a level scene without its level would leave the player stuck.
        std::string name = std::to_string(DataCentre::currentEpisode) + "-" + std::to_string(level + 1);
        LevelFault::BackToMenu(engine(),
                               "the level scene has no level " + std::to_string(level + 1) + " of episode " +
                                   std::to_string(DataCentre::currentEpisode) + ": back to the menu",
                               "Level " + name + " is not part of the game yet.");
        return;
    }
    chosen->SetActive(true);
}

void ZoLevelController::DisableAllZoLevels() {
    for (const auto& level : Levels) {
        if (platform::GameObject* object = level.Get()) object->SetActive(false);
    }
}

void ZoLevelController::OnLevelFail() {
    ++DataCentre::ConsecutiveCompleteCount;
}

void ZoLevelController::OnLevelComplete() {
    // The delay lets the level's own "LevelComplete" handler store the rating first, whichever of
    // the two handlers runs earlier.
    Invoke("UpdateStars", kUpdateStarsDelay, [this] { UpdateStars(); });
    ++DataCentre::ConsecutiveCompleteCount;
}

void ZoLevelController::UpdateStars() {
    // StartingLevelID is 1-based, hence the minus 1: with 21 and currentLevel 4, the record is
    // slot 24. A lower or equal rating leaves the record as it is.
    int slot = StartingLevelID + DataCentre::currentLevel - 1;
    if (slot < 0 || slot >= static_cast<int>(DataCentre::StarEarned.size())) {
        MessageBox::ShowError("no star record for slot " + std::to_string(slot) + " (StartingLevelID " +
                              std::to_string(StartingLevelID) + ", level " + std::to_string(DataCentre::currentLevel) +
                              ")");
    } else if (DataCentre::StarEarned[static_cast<size_t>(slot)] < DataCentre::clearLevelStarEarned) {
        DataCentre::StarEarned[static_cast<size_t>(slot)] = DataCentre::clearLevelStarEarned;
    }
    // Runs even when the record did not change or the slot was out of range.
    DataCentre::Save();
}

}  // namespace kippo::game
