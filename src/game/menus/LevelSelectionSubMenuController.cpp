/*
 * Pages through one episode's panels: Next and Previous move index through StepIndex, and
 * ActiveOnIndex redraws from it.
 */
#include "game/menus/LevelSelectionSubMenuController.hpp"

#include "game/menus/SetShown.hpp"
#include "game/menus/StepIndex.hpp"

namespace kippo::game {

void LevelSelectionSubMenuController::OnEnable() {
    index = 0;
    ActiveOnIndex();
}

void LevelSelectionSubMenuController::Next() {
    // With no pages there is nothing to step through, so index keeps its value.
    if (Panels.empty()) return;
    index = StepIndex(index, 1, static_cast<int>(Panels.size()));
    ActiveOnIndex();
}

void LevelSelectionSubMenuController::Previous() {
    if (Panels.empty()) return;
    index = StepIndex(index, -1, static_cast<int>(Panels.size()));
    ActiveOnIndex();
}

void LevelSelectionSubMenuController::ActiveOnIndex() {
    DisableAll();
    // OnEnable comes here without checking for pages; with an empty list, index 0 fails this test.
    if (index >= 0 && index < static_cast<int>(Panels.size())) SetShown(Panels[static_cast<size_t>(index)].Get(), true);
}

void LevelSelectionSubMenuController::DisableAll() {
    for (const auto& page : Panels) SetShown(page.Get(), false);
}

}  // namespace kippo::game
