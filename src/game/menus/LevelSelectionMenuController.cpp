/*
 * Shows the current episode's level pages and starts the chosen level. Paging calls are passed on
 * to the sub-controller that Current() picks from DataCentre, and do nothing when there is none.
 * LoadLevel starts the scene load, schedules the switch to the HUD and records the level index.
 */
#include "game/menus/LevelSelectionMenuController.hpp"

#include "game/core/GameManager.hpp"
#include "game/menus/PopupPresenter.hpp"
#include "game/menus/SetShown.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

LevelSelectionSubMenuController* LevelSelectionMenuController::Current() const {
    // Episodes count from 1 and the list from 0: episode 2 reads entry 1. An episode without an
    // entry gives null.
    int episode = DataCentre::currentEpisode - 1;
    if (episode < 0 || episode >= static_cast<int>(subLevelSelection.size())) return nullptr;
    return subLevelSelection[static_cast<size_t>(episode)].Get();
}

void LevelSelectionMenuController::OnEnable() {
    if (LevelSelectionSubMenuController* episode = Current()) SetShown(&episode->gameObject(), true);
}

void LevelSelectionMenuController::OnDisable() {
    // Hides the whole list instead of Current(), so it does not matter whether currentEpisode has
    // changed since opening.
    for (const auto& episode : subLevelSelection) {
        if (episode) SetShown(&episode->gameObject(), false);
    }
}

void LevelSelectionMenuController::LoadLevel(int levelNo) {
    if (levelNo >= 1 && !ZoLevelUnlockMeta::IsLocked(levelNo)) {
        // The load runs on the GameManager, which outlives the scene it replaces.
        if (GameManager* manager = GameManager::Instance())
            manager->StartRoutine(manager->LoadScene("DerezIdude", [] {}));
        Invoke("DeactiveOtherMenus", kSwitchToHudDelay, [this] { DeactiveOtherMenus(); });
        // Stored 0-based: button 5 becomes index 4.
        DataCentre::currentLevel = levelNo - 1;
    }
    DataCentre::Save();
}

void LevelSelectionMenuController::DeactiveOtherMenus() {
    // The carousel stays active beneath this sub-menu, and the switch below deactivates just this
    // menu.
    if (IMenuController* carousel = episodeMenu.Get()) carousel->Deactivate();
    SwitchNextMenu(hud.Get());
}

void LevelSelectionMenuController::LockedLevel() {
    OpenPopup(LevelLocked.Get());
}

void LevelSelectionMenuController::Next() {
    if (LevelSelectionSubMenuController* episode = Current()) episode->Next();
}

void LevelSelectionMenuController::Previuos() {
    if (LevelSelectionSubMenuController* episode = Current()) episode->Previous();
}

}  // namespace kippo::game
