#pragma once

#include "game/menus/IMenuController.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The pause menu, opened over a paused level from the HUD. It keeps the history, so its back
// key (and its resume button) returns to the HUD after resuming the level. Replay and home
// reload instead: no resume is raised then.
class PasueMenuController : public IMenuController {
public:
    platform::Handle<IMenuController> mainMenu;
    platform::Handle<IMenuController> hud;

    void GameResume();
    void ReplayLevel();
    void ReturnHome();
    void DeactiveOtherMenus();
    void ActivateHome();

protected:
    void Update() override;
};

}  // namespace kippo::game
