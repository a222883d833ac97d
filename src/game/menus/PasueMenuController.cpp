/*
 * Resumes the level by raising a level event, or leaves it by asking LevelScenes for another scene
 * with a callback that switches menus. Both exits do nothing while a scene load is pending, and
 * both deactivate the HUD right after the request, without waiting for the callback.
 */
#include "game/menus/PasueMenuController.hpp"

#include "game/core/GameManager.hpp"
#include "game/menus/LevelScenes.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void PasueMenuController::Update() {
    if (engine().input().GetKeyDown(platform::KeyCode::Escape)) GameResume();
    IMenuController::Update();
}

void PasueMenuController::GameResume() {
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelResume");
}

void PasueMenuController::ReplayLevel() {
    // A second press during a load would otherwise request another one.
    if (LevelScenes::Pending(*this)) return;
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kLevel, [this] { DeactiveOtherMenus(); });
    if (IMenuController* h = hud.Get()) h->Deactivate();
}

void PasueMenuController::ReturnHome() {
    if (LevelScenes::Pending(*this)) return;
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kMenu, [this] { ActivateHome(); });
    if (IMenuController* h = hud.Get()) h->Deactivate();
}

void PasueMenuController::DeactiveOtherMenus() {
    SwitchNextMenu(hud.Get());
}

void PasueMenuController::ActivateHome() {
    SwitchNextMenu(mainMenu.Get());
}

}  // namespace kippo::game
