#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::game {
class IMenuController;
class MenuManager;
class PopupMenuController;
}  // namespace kippo::game

namespace kippo::content {

// The menus of the level scene: the HUD and the level-end and pause menus.
struct LevelMenus {
    game::IMenuController* hud = nullptr;
    game::IMenuController* levelComplete = nullptr;
    game::IMenuController* levelFail = nullptr;
    game::IMenuController* pause = nullptr;
    game::IMenuController* crash = nullptr;
    game::IMenuController* credits = nullptr;  // the game's closing screen, after the king's defeat
};

// The menus of the menu scene: main menu, episodes, levels, roster, store, settings, free gems.
struct WorldMapMenus {
    game::IMenuController* mainMenu = nullptr;
    game::IMenuController* episodes = nullptr;
    game::IMenuController* levels = nullptr;
    game::IMenuController* balls = nullptr;
    game::IMenuController* store = nullptr;
    game::IMenuController* settings = nullptr;
    game::IMenuController* getGems = nullptr;
    game::IMenuController* options = nullptr;   // the desktop options, from the settings
    game::IMenuController* controls = nullptr;  // the bindings, from the options
};

// What every menu builder works in: the persistent menu manager, its canvas root and popups.
struct MenuStackRoot {
    platform::GameObject* root = nullptr;
    game::MenuManager* manager = nullptr;
    game::PopupMenuController* popups = nullptr;
};

// The whole menu stack, made once in "Splash" and kept across scene loads with its manager.
// Each group of menus is built first, then linked to the other group (the level selection
// leads to the HUD, the level-end menus lead home), so neither builder needs the other's order.
void BuildMenuStack(platform::Engine& engine);

// A popup's own screen, hidden until the popup presenter opens it: drawn over the blur that
// dims the menus beneath (a popup under it would look disabled), its buttons taking the keys
// from the menu's.
platform::GameObject& PopupScreen(platform::Engine& engine, const MenuStackRoot& stack, const char* name);

LevelMenus BuildLevelMenus(platform::Engine& engine, const MenuStackRoot& stack);
WorldMapMenus BuildWorldMapMenus(platform::Engine& engine, const MenuStackRoot& stack);
void LinkLevelMenus(const LevelMenus& level, const WorldMapMenus& worldMap, const MenuStackRoot& stack);
void LinkWorldMapMenus(const WorldMapMenus& worldMap, const LevelMenus& level, const MenuStackRoot& stack);

}  // namespace kippo::content
