#pragma once

#include <vector>

#include "game/core/Singleton.hpp"
#include "game/menus/IMenuController.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

class PopupMenuController;

// The menu stack: TopStack is the menu on top. Switches check legality by class, hide the old
// menu (unless the new one is a sub-menu opening over it) and show the new one SwitchMenuDelay
// seconds later. The three scene events show and hide the loading screen and re-show TopStack.
class MenuManager : public Singleton<MenuManager> {
public:
    std::vector<platform::Handle<IMenuController>> MenuControllers;
    std::vector<platform::Handle<IMenuController>> SubMenus;  // only their classes matter
    platform::Handle<IMenuController> LoadingScreen;
    float SwitchMenuDelay = 0;
    platform::Handle<IMenuController> TopStack;
    platform::Handle<PopupMenuController> PopupController;

    void SwitchNextMenu(IMenuController* currentMenu, IMenuController* nextMenu);
    bool SwitchPreviousMenu(IMenuController* currentMenu);
    bool IsSubMenu(IMenuController* next) const;
    platform::Routine ActivateMenuWithDelay(platform::Handle<IMenuController> nextMenu);

    void OnSceneLoading();
    void OnSceneLoaded();
    void OnInitialize();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kippo::game
