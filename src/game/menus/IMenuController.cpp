/*
 * Gives menus their shared show, hide and switch steps, and leaves the choice of what to show next
 * to MenuManager.
 */
#include "game/menus/IMenuController.hpp"

#include "game/menus/MenuManager.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::game {

// Every show and hide of a menu passes here, so the trace sees the whole menu flow.
void IMenuController::Activate() {
    // Written before the switch, so this entry precedes any that the switch itself causes.
    platform::Trace::Write("menu", {{"name", gameObject().name()}, {"action", "activate"}});
    gameObject().SetActive(true);
}

void IMenuController::Deactivate() {
    platform::Trace::Write("menu", {{"name", gameObject().name()}, {"action", "deactivate"}});
    gameObject().SetActive(false);
}

void IMenuController::SwitchNextMenu(IMenuController* nextMenu) {
    // Passes itself as the menu being left; without a manager the call does nothing.
    if (MenuManager* manager = MenuManager::Instance()) manager->SwitchNextMenu(this, nextMenu);
}

void IMenuController::SwitchPreviousMenu() {
    if (MenuManager* manager = MenuManager::Instance()) manager->SwitchPreviousMenu(this);
}

void IMenuController::SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

// An override replaces this back-key handling unless it calls it: CreditsMenuController does not,
// so Escape skips ahead there.
void IMenuController::Update() {
    if (engine().input().GetKeyDown(platform::KeyCode::Escape)) SwitchPreviousMenu();
}

}  // namespace kippo::game
