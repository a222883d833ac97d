/*
 * Runs a finished level's result screen on two timelines started in OnEnable: the star routine,
 * and an interstitial after 0.35 s, before the stars appear. The exits share one path: LevelScenes
 * starts the scene load, and its delayed callback switches to the HUD or home menu. Results are
 * read from DataCentre, and the rate-prompt count, reward flag and next level index are written
 * back there.
 */
#include "game/menus/LevelCompleteMenu.hpp"

#include <algorithm>

#include "game/ads/AdsManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/menus/LevelScenes.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/PopupMenuController.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {
namespace {

constexpr double kAdDelay = 0.35;
constexpr int kLevelEndsPerRatePrompt = 3;

}  // namespace

void LevelCompleteMenu::OnEnable() {
    // MenuManager sets the previous menu before it activates this one, so clearing it here wins.
    setPreviousMenu(nullptr);
    SetShown(rewardButton, DataCentre::AcheivmentRewardReady);
    StartRoutine(StarsAnimation());
    Invoke("ShowAd", kAdDelay, [this] { ShowAd(); });
    if (DataCentre::ConsecutiveCompleteCount >= kLevelEndsPerRatePrompt) {
        // The count restarts even when no prompt opens, because the player has rated or there is
        // no popup controller.
        DataCentre::ConsecutiveCompleteCount = 0;
        MenuManager* manager = MenuManager::Instance();
        PopupMenuController* popups = manager ? manager->PopupController.Get() : nullptr;
        if (!DataCentre::Rated && popups) popups->EnablePopup(RateOBJ.Get());
    }
}

void LevelCompleteMenu::OnDisable() {
    SetShown(StarsParent, false);
    for (const auto& star : stars) SetShown(star, false);
}

// With three stars earned, the parent appears at 0.5 s and the stars at 1.3, 1.7 and 2.1 s. With
// none, the parent appears alone.
platform::Routine LevelCompleteMenu::StarsAnimation() {
    co_await platform::WaitForSeconds{0.5};
    SetShown(StarsParent, true);
    co_await platform::WaitForSeconds{0.8};
    // A star count beyond the stars on screen shows them all.
    int earned = std::min<int>(DataCentre::clearLevelStarEarned, static_cast<int>(stars.size()));
    for (int i = 0; i < earned; ++i) {
        SetShown(stars[static_cast<size_t>(i)], true);
        co_await platform::WaitForSeconds{0.4};
    }
}

void LevelCompleteMenu::ShowAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstatial();
}

void LevelCompleteMenu::GetFreeGems() {
    DataCentre::AcheivmentRewardReady = false;
}

void LevelCompleteMenu::ReplayLevel() {
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kLevel, [this] { ActiveHud(); });
}

void LevelCompleteMenu::NextLevel() {
    // currentLevel is 0-based: with 20 levels per episode, index 19 is the last, and 19 + 1 >= 20
    // goes home.
    if (DataCentre::currentLevel + 1 >= GameShape::kLevelsPerEpisode) {
        ReturnHome();
        return;
    }
    // LoadThenSwitch ignores a repeated request itself, but the increment below would still run,
    // and a double tap would skip a level.
    if (LevelScenes::Pending(*this)) return;
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kLevel, [this] { ActiveHud(); });
    // The new level reads it once the load is through.
    ++DataCentre::currentLevel;
}

void LevelCompleteMenu::ReturnHome() {
    LevelScenes::LoadThenSwitch(*this, LevelScenes::kMenu, [this] { ActivateHome(); });
}

void LevelCompleteMenu::ActiveHud() {
    SwitchNextMenu(hud.Get());
}

void LevelCompleteMenu::ActivateHome() {
    SwitchNextMenu(home.Get());
}

}  // namespace kippo::game
