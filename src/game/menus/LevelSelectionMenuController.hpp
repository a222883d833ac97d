#pragma once

#include <vector>

#include "game/menus/IMenuController.hpp"
#include "game/menus/LevelSelectionSubMenuController.hpp"

namespace kippo::game {

// The level selection, a sub-menu over the episode carousel: the current episode's pages of
// level buttons. An open level starts the level scene and, 0.1 s later, hands over to the HUD.
class LevelSelectionMenuController : public IMenuController {
public:
    static constexpr double kSwitchToHudDelay = 0.1;

    platform::Handle<IMenuController> hud;
    platform::Handle<IMenuController> episodeMenu;
    std::vector<platform::Handle<LevelSelectionSubMenuController>> subLevelSelection;  // in episode order
    platform::Handle<platform::GameObject> LevelLocked;                                // the locked-level popup

    // A level button: its number, 1 to 20. A locked level starts nothing; the game is saved
    // either way.
    void LoadLevel(int levelNo);
    void LockedLevel();
    void Next();
    void Previuos();
    // Hides the carousel under this sub-menu, then switches to the HUD.
    void DeactiveOtherMenus();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LevelSelectionSubMenuController* Current() const;
};

}  // namespace kippo::game
