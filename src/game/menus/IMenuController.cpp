#include "game/menus/IMenuController.hpp"

#include "game/menus/MenuManager.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void IMenuController::Activate() { gameObject().SetActive(true); }

void IMenuController::Deactivate() { gameObject().SetActive(false); }

void IMenuController::SwitchNextMenu(IMenuController* nextMenu) {
    if (MenuManager* manager = MenuManager::Instance()) manager->SwitchNextMenu(this, nextMenu);
}

void IMenuController::SwitchPreviousMenu() {
    if (MenuManager* manager = MenuManager::Instance()) manager->SwitchPreviousMenu(this);
}

void IMenuController::Update() {
    if (engine().input().GetKeyDown(platform::KeyCode::Escape)) SwitchPreviousMenu();
}

}  // namespace kippo::game
