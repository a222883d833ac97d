#include "game/menus/PauseOnFocusLoss.hpp"

#include "game/menus/HudController.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void PauseOnFocusLoss::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Pause();
}

void PauseOnFocusLoss::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

// A controller lost while the pause menu was up, or before the level, is old news.
void PauseOnFocusLoss::OnEnable() {
    padsLost_ = engine().Service<platform::InputBindings>().padsLost();
}

void PauseOnFocusLoss::Update() {
    std::uint64_t lost = engine().Service<platform::InputBindings>().padsLost();
    if (lost == padsLost_) return;
    padsLost_ = lost;
    Pause();
}

void PauseOnFocusLoss::Pause() {
    // Only while the HUD is the menu in play: its object is hidden under every other menu.
    HudController* controller = hud.Get();
    if (controller && controller->isActiveAndEnabled()) controller->GamePause();
}

}  // namespace kippo::game
