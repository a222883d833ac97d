/*
 * Disabling this menu runs the base menu's disable steps first, then cancels any binding capture
 * in progress.
 */
#include "game/menus/OptionsMenuController.hpp"

#include "platform/input/InputBindings.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void OptionsMenuController::OnDisable() {
    IMenuController::OnDisable();
    engine().Service<platform::InputBindings>().CancelCapture();
}

}  // namespace kippo::game
