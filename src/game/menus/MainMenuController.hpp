#pragma once

#include <vector>

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// The main menu, the root of the world map: the back key never leaves it. It shows the menu
// scene's backdrop, opens the daily gift when one is waiting, and asks before quitting while
// the back key is held on it with focus.
class MainMenuController : public IMenuController {
public:
    std::vector<platform::Handle<platform::GameObject>> BackGroundAndOthers;
    platform::Handle<platform::GameObject> claimRewardPopup;
    platform::Handle<platform::GameObject> AskForQuit;
    // Changed only through IsFocus: a switch into the main menu gives focus, a switch away takes
    // it; the activation by "Initialize" gives none.
    bool isFocused = false;

    void IsFocus(bool focus) override { isFocused = focus; }

protected:
    void OnEnable() override;
    // Replaces the base step: the back key opens the quit prompt instead of stepping back.
    void Update() override;
};

}  // namespace kippo::game
