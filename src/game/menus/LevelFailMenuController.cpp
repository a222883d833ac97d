/*
 * Chooses between a revive offer and the restart panel when a level is failed, then carries out
 * the player's choice. OnEnable decides from DataCentre's LevelLostCounter and LevelType; Update
 * runs the offer's clock by filling the ring, and falls back to the interstitial and restart panel
 * when it is full. A revive switches straight to the HUD without a scene load, while replay and
 * home go through LevelScenes.
 */
#include "game/menus/LevelFailMenuController.hpp"

#include "game/ads/AdsManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/menus/LevelScenes.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::game {
namespace {

constexpr double kReviveOfferSeconds = 5;

}  // namespace

void LevelFailMenuController::OnEnable() {
    setPreviousMenu(nullptr);
    reviveTaken_ = false;
    SetShown(LuckyCharmImage, true);
    // Revive() leaves the counter at 1, so the next fail lands here, gets no second offer, and
    // resets the counter for the following attempt.
    if (DataCentre::LevelLostCounter == 1) {
        // The revive of this attempt is used up.
        DataCentre::LevelLostCounter = 0;
        ShowNormalAd();
        ShowRestartPanel();
    } else if (DataCentre::LevelType == EnumUtil::NORMAL) {
        ShowRevivePanel();
    } else {
        ShowNormalAd();
        ShowRestartPanel();
    }
}

void LevelFailMenuController::OnDisable() {
    // The fill is the countdown's only state, so emptying it gives the next offer its full time.
    if (platform::Image* ring = fillTimer.Get()) ring->SetFillAmount(0);
    SetShown(revivePanel, false);
    SetShown(failPanel, false);
    SetShown(LuckyCharmImage, false);
}

void LevelFailMenuController::Update() {
    platform::Image* ring = fillTimer.Get();
    // A revive already taken stops the clock: the offer must not run out on the way to the HUD.
    if (!ring || reviveTaken_ || !ring->gameObject().activeInHierarchy()) return;
    // The fill grows by the frame's share of 5 s: a 0.02 s frame adds 0.004, so 250 such frames
    // use up the offer.
    ring->SetFillAmount(ring->fillAmount() + static_cast<float>(engine().time().deltaTime / kReviveOfferSeconds));
    if (ring->fillAmount() >= 1) {
        ShowNormalAd();
        ShowRestartPanel();
    }
}

void LevelFailMenuController::ShowRevivePanel() {
    SetShown(revivePanel, true);
    SetShown(failPanel, false);
}

void LevelFailMenuController::ShowRestartPanel() {
    SetShown(revivePanel, false);
    SetShown(failPanel, true);
}

void LevelFailMenuController::ShowNormalAd() {
    engine().time().timeScale = 0;
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstatial();
    engine().time().timeScale = 1;
}

void LevelFailMenuController::Revive() {
    platform::GameObject* panel = revivePanel.Get();
    // Turns away a second tap, and a tap that comes after the restart panel has replaced the
    // offer.
    if (reviveTaken_ || !panel || !panel->activeInHierarchy()) return;
    reviveTaken_ = true;
    TriggerEvent(EnumUtil::LEVEL_EVENT, "LevelRevive");
    // The level scene stays loaded, so the plain menu delay is enough and LevelScenes is not
    // involved.
    Invoke("DeactiveOtherMenus", LevelScenes::kMenuSwitchDelay, [this] { DeactiveOtherMenus(); });
    ++DataCentre::LevelLostCounter;
}

void LevelFailMenuController::ReplayLevel() {
    engine().time().timeScale = 1;
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kLevel, [this] { DeactiveOtherMenus(); });
}

void LevelFailMenuController::RestartLevel() {
    platform::Log::Info("restarttt");
    ReplayLevel();
}

void LevelFailMenuController::ReturnHome() {
    engine().time().timeScale = 1;
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kMenu, [this] { ActivateHome(); });
}

void LevelFailMenuController::GoHome() {
    platform::Log::Info("restarttt");
    ReturnHome();
}

void LevelFailMenuController::DeactiveOtherMenus() {
    SwitchNextMenu(hud.Get());
}

void LevelFailMenuController::ActivateHome() {
    SwitchNextMenu(mainMenu.Get());
}

}  // namespace kippo::game
