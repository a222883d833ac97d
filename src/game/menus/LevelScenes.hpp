#pragma once

#include <functional>

namespace kippo::game {

class IMenuController;

// How the level-end and pause menus leave a level: the announced scene load runs on the
// GameManager (it outlives the scene it unloads), and 0.1 s later, before the new scene is ready,
// the menu switches to the next scene's menu; the loading screen covers the rest.
class LevelScenes {
public:
    static constexpr const char* kLevel = "DerezIdude";  // every level is played in this scene
    static constexpr const char* kMenu = "MenuScene";
    static constexpr double kMenuSwitchDelay = 0.1;

    // Starts loading `scene`, then runs `switchMenu` on `menu` after the delay. A second request
    // while one is pending (a double tap) is ignored, so the scene is loaded once.
    static void LoadThenSwitch(IMenuController& menu, const char* scene, std::function<void()> switchMenu);
    static bool Pending(const IMenuController& menu);
};

}  // namespace kippo::game
