#include "game/ads/InternetChecker.hpp"

#include "game/ads/AdsManager.hpp"
#include "game/menus/MenuManager.hpp"
#include "platform/device/NetworkReachability.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {

void InternetChecker::OnEnable() {
    // A copy that a later scene brings along goes at the end of this frame, unheard.
    if (!IsRegisteredInstance()) return;
    InvokeRepeating("CheckInternet", 0, 1, [this] { CheckInternet(); });
}

void InternetChecker::OnDisable() {
    CancelInvoke("CheckInternet");
}

void InternetChecker::CheckInternet() {
    if (engine().Service<platform::NetworkReachability>().IsReachable()) return;
    if (platform::GameObject* shown = panel.Get()) shown->SetActive(true);
    platform::Log::Info("Error. Check internet connection!");
}

void InternetChecker::RestartApplication() {
    if (MenuManager* menus = MenuManager::Instance()) engine().Destroy(menus->gameObject());
    if (AdsManager* ads = AdsManager::Instance()) engine().Destroy(ads->gameObject());
    // The panel is this object's own and outlives the restart: down it goes, and the next check
    // brings it back if the connection is still missing. A restart from a frozen moment must
    // not start the game frozen either.
    if (platform::GameObject* shown = panel.Get()) shown->SetActive(false);
    engine().time().timeScale = 1;
    StartRoutine(LoadFirstScene());
}

platform::Routine InternetChecker::LoadFirstScene() {
    // Scenes switch before the frame's destructions: a load asked for at once would meet the
    // old ads glue still there, and its new copy would give way to it.
    co_await platform::WaitUntil{[] { return !AdsManager::Instance() && !MenuManager::Instance(); }};
    engine().LoadScene(0);
}

}  // namespace kippo::game
