#include "game/menus/PauseOnFocusLoss.hpp"

#include "game/menus/HudController.hpp"

namespace kippo::game {

void PauseOnFocusLoss::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Pause();
}

void PauseOnFocusLoss::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void PauseOnFocusLoss::Pause() {
    // Only while the HUD is the menu in play: its object is hidden under every other menu.
    HudController* controller = hud.Get();
    if (controller && controller->isActiveAndEnabled()) controller->GamePause();
}

}  // namespace kippo::game
