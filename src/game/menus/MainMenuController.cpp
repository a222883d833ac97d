/*
 * Sets up the main menu as a root with its backdrop and any waiting daily gift, then watches for
 * the quit key.
 */
#include "game/menus/MainMenuController.hpp"

#include "game/menus/PopupPresenter.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void MainMenuController::OnEnable() {
    // Drops the link MenuManager may have set when switching here.
    setPreviousMenu(nullptr);
    for (const auto& object : BackGroundAndOthers) SetShown(object.Get(), true);
    if (DataCentre::DailyGiftisReady) OpenPopup(claimRewardPopup.Get());
}

void MainMenuController::Update() {
    if (engine().input().GetKey(platform::KeyCode::Escape) && isFocused) OpenPopup(AskForQuit.Get());
}

}  // namespace kippo::game
