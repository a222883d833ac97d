/*
 * Pairs a scene load with a delayed menu switch. The named call waiting on the menu doubles as the
 * busy flag, so no separate state is kept.
 */
#include "game/menus/LevelScenes.hpp"

#include "game/core/GameManager.hpp"
#include "game/menus/IMenuController.hpp"

namespace kippo::game {
namespace {

constexpr const char* kSwitchCall = "SwitchAfterLoad";

}  // namespace

void LevelScenes::LoadThenSwitch(IMenuController& menu, const char* scene, std::function<void()> switchMenu) {
    if (Pending(menu)) return;
    // Without a GameManager nothing is loaded, but the menu switch still follows.
    if (GameManager* manager = GameManager::Instance()) manager->StartRoutine(manager->LoadScene(scene, [] {}));
    menu.Invoke(kSwitchCall, kMenuSwitchDelay, std::move(switchMenu));
}

bool LevelScenes::Pending(const IMenuController& menu) {
    return menu.IsInvoking(kSwitchCall);
}

}  // namespace kippo::game
