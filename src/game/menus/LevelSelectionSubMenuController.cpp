#include "game/menus/LevelSelectionSubMenuController.hpp"

#include "game/menus/SetShown.hpp"

namespace kippo::game {

void LevelSelectionSubMenuController::OnEnable() {
    index = 0;
    ActiveOnIndex();
}

void LevelSelectionSubMenuController::Next() {
    if (Panels.empty()) return;
    index = (index + 1) % static_cast<int>(Panels.size());
    ActiveOnIndex();
}

void LevelSelectionSubMenuController::Previous() {
    if (Panels.empty()) return;
    index = index - 1 < 0 ? static_cast<int>(Panels.size()) - 1 : index - 1;
    ActiveOnIndex();
}

void LevelSelectionSubMenuController::ActiveOnIndex() {
    DisableAll();
    if (index >= 0 && index < static_cast<int>(Panels.size())) SetShown(Panels[static_cast<size_t>(index)].Get(), true);
}

void LevelSelectionSubMenuController::DisableAll() {
    for (const auto& page : Panels) SetShown(page.Get(), false);
}

}  // namespace kippo::game
