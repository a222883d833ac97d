#pragma once

#include "game/menus/MenuManager.hpp"
#include "game/menus/PopupMenuController.hpp"

namespace kippo::game {

// The popup presenter of the menu stack, or null before the stack exists (a menu tested alone).
inline PopupMenuController* CurrentPopups() {
    MenuManager* manager = MenuManager::Instance();
    return manager ? manager->PopupController.Get() : nullptr;
}

inline void OpenPopup(platform::GameObject* popup) {
    if (PopupMenuController* popups = CurrentPopups()) popups->EnablePopup(popup);
}

}  // namespace kippo::game
