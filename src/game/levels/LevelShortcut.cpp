#include "game/levels/LevelShortcut.hpp"

#include "game/core/GameManager.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

// The bus is there from the engine's start, so the shortcut listens from the moment it is made,
// before "Splash" brings the GameManager.
void LevelShortcut::OnEnable() {
    if (!done_) SubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &LevelShortcut::OnInitialize);
}

void LevelShortcut::OnDisable() {
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &LevelShortcut::OnInitialize);
}

void LevelShortcut::OnInitialize() {
    if (done_ || engine().activeScene().name != "MenuScene") return;
    done_ = true;
    UnSubscribeEvent(EnumUtil::GAME_EVENT, "Initialize", this, &LevelShortcut::OnInitialize);
    DataCentre::currentEpisode = episode;
    DataCentre::currentLevel = level - 1;
    if (GameManager* manager = GameManager::Instance()) manager->StartRoutine(manager->LoadScene("DerezIdude", [] {}));
    // As the level selection does: the HUD takes over from the menu a moment after the load
    // started, under the loading screen; the level's "Initialize" shows it.
    Invoke("ShowTheHud", 0.1, [] {
        MenuManager* menus = MenuManager::Instance();
        if (!menus) return;
        for (const auto& menu : menus->MenuControllers) {
            if (!dynamic_cast<HudController*>(menu.Get())) continue;
            if (IMenuController* top = menus->TopStack.Get(); top && top != menu.Get()) {
                top->IsFocus(false);
                top->Deactivate();
            }
            menus->TopStack = menu;
            return;
        }
    });
}

}  // namespace kippo::game
