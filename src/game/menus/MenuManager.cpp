/*
 * Moves between menus and ties them to scene loading. A forward switch records the new top and its
 * way back, takes focus from the old menu, and leaves activation to a delayed routine; a step back
 * follows the recorded link the same way. TopStack changes at once, before the new menu is
 * visible, so later requests and the "Initialize" event already see the target.
 */
#include "game/menus/MenuManager.hpp"

#include <typeinfo>

#include "game/core/GameManager.hpp"
#include "game/core/MessageBox.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {
namespace {

// Compares exact runtime classes, so a derived menu does not match its base, and null matches
// nothing.
bool SameClass(const IMenuController* a, const IMenuController* b) {
    return a && b && typeid(*a) == typeid(*b);
}

}  // namespace

void MenuManager::OnEnable() {
    SubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoading", this, &MenuManager::OnSceneLoading);
    SubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoaded", this, &MenuManager::OnSceneLoaded);
    SubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &MenuManager::OnInitialize);
}

void MenuManager::OnDisable() {
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoading", this, &MenuManager::OnSceneLoading);
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "SceneLoaded", this, &MenuManager::OnSceneLoaded);
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &MenuManager::OnInitialize);
}

void MenuManager::SwitchNextMenu(IMenuController* currentMenu, IMenuController* nextMenu) {
    if (!currentMenu || !nextMenu) {
        MessageBox::ShowWarning("Given State is Not Valid");
        return;
    }
    for (const auto& legal : currentMenu->LegalMenus) {
        if (!SameClass(legal.Get(), nextMenu)) continue;
        TopStack = nextMenu;
        // Must come before activation: root menus clear this link in their OnEnable.
        nextMenu->setPreviousMenu(currentMenu);
        currentMenu->IsFocus(false);
        // A sub-menu opens over the current menu, which loses focus but stays active.
        if (!IsSubMenu(nextMenu)) currentMenu->Deactivate();
        StartRoutine(ActivateMenuWithDelay(nextMenu));
        return;
    }
    MessageBox::ShowWarning("Given State is Not Valid");
}

bool MenuManager::SwitchPreviousMenu(IMenuController* currentMenu) {
    IMenuController* previous = currentMenu ? currentMenu->getPreviousMenu() : nullptr;
    if (!previous) return false;
    // Refuses a menu that is no longer on top, such as one asking again after its step back has
    // begun.
    if (!SameClass(TopStack.Get(), currentMenu)) return false;
    // The previous menu keeps its own link, so repeated steps walk further back.
    TopStack = previous;
    currentMenu->Deactivate();
    currentMenu->IsFocus(false);
    StartRoutine(ActivateMenuWithDelay(previous));
    return true;
}

bool MenuManager::IsSubMenu(IMenuController* next) const {
    for (const auto& sub : SubMenus) {
        if (SameClass(sub.Get(), next)) return true;
    }
    return false;
}

platform::Routine MenuManager::ActivateMenuWithDelay(platform::Handle<IMenuController> nextMenu) {
    co_await platform::WaitForSeconds{SwitchMenuDelay};
    // The handle is resolved after the wait, so a menu destroyed meanwhile is skipped.
    if (IMenuController* menu = nextMenu.Get()) {
        menu->Activate();
        menu->IsFocus(true);
    }
}

void MenuManager::OnSceneLoading() {
    if (IMenuController* screen = LoadingScreen.Get()) screen->Activate();
}

void MenuManager::OnSceneLoaded() {
    if (IMenuController* screen = LoadingScreen.Get()) screen->Deactivate();
}

void MenuManager::OnInitialize() {
    platform::Log::Info("Scene Activeeeaa");
    // Shows the top menu without giving it focus, unlike a switch.
    if (IMenuController* top = TopStack.Get()) top->Activate();
}

}  // namespace kippo::game
