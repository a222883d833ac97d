#pragma once

#include "game/menus/IMenuController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::game {

// The failed level: the first fail of an attempt in a normal level offers one free revive for
// 5 s (the countdown ring fills up); otherwise, or when the offer runs out, an interstitial and
// the restart panel (replay or home). Root menu: the back key is ignored.
class LevelFailMenuController : public IMenuController {
public:
    platform::Handle<platform::GameObject> LuckyCharmImage;
    platform::Handle<platform::GameObject> revivePanel;
    platform::Handle<platform::GameObject> failPanel;
    platform::Handle<platform::Image> fillTimer;  // the countdown ring, 0 to 1
    platform::Handle<IMenuController> mainMenu;
    platform::Handle<IMenuController> hud;

    // Free; at most once per showing of the offer.
    void Revive();
    void ReplayLevel();
    void RestartLevel();
    void ReturnHome();
    void GoHome();
    void DeactiveOtherMenus();
    void ActivateHome();
    void ShowRevivePanel();
    // Without an interstitial.
    void ShowRestartPanel();
    // Game time stands still around the interstitial.
    void ShowNormalAd();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The revive countdown; the back key is ignored.
    void Update() override;

private:
    bool reviveTaken_ = false;
};

}  // namespace kippo::game
