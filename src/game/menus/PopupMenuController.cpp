/*
 * Opens and closes popups, sends the top menu of the stack to a store page, and records the answer
 * to the rate prompt. Lock is the shared state: EnablePopup raises it, and FixedUpdate copies it
 * to the blur overlay.
 */
#include "game/menus/PopupMenuController.hpp"

#include "game/core/GameLinks.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void PopupMenuController::EnablePopup(platform::GameObject* popup) {
    // Set even for a null popup, so the blur then comes up alone and stays until Unlock.
    Lock = true;
    if (popup) popup->SetActive(true);
}

void PopupMenuController::DisablePopup(platform::GameObject* popup) {
    if (popup) popup->SetActive(false);
}

void PopupMenuController::FixedUpdate() {
    if (platform::GameObject* blur = blurEffect.Get()) blur->SetActive(Lock);
}

void PopupMenuController::OpenFromTop(IMenuController* target) {
    MenuManager* manager = MenuManager::Instance();
    IMenuController* top = manager ? manager->TopStack.Get() : nullptr;
    // Without a manager or a top menu nothing is hidden and no switch is asked for.
    if (!top) return;
    top->Deactivate();
    top->SwitchNextMenu(target);
}

void PopupMenuController::OpenStore(IMenuController* store) { OpenFromTop(store); }

void PopupMenuController::OpenGems(IMenuController* gem) { OpenFromTop(gem); }

// The program sends the quit event (and so the last save) as it shuts down.
void PopupMenuController::QuitGame() { engine().Quit(); }

void PopupMenuController::RateGame() {
    DataCentre::Rated = true;
    platform::UrlOpener::Open(GameLinks::StorePage);
    DataCentre::Save();
}

void PopupMenuController::CancelRate() {
    // Declining stores the same flag as rating, so the two answers cannot be told apart later.
    DataCentre::Rated = true;
    DataCentre::Save();
}

void PopupMenuController::GoToUrl(const std::string& URL) { platform::UrlOpener::Open(URL); }

}  // namespace kippo::game
