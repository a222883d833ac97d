#include "game/menus/GetGemController.hpp"

#include "game/ads/AdsManager.hpp"
#include "game/core/GameShape.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

void GetGemController::OnEnable() {
    SetShown(RewardAvailable.Get(), true);
    SetShown(RewardNotAvailable.Get(), false);
}

void GetGemController::WatchVideo() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->isRewardedVideoAvailable()) {
        SetShown(RewardAvailable.Get(), false);
        SetShown(RewardNotAvailable.Get(), true);
        return;
    }
    // The reward does not need this screen: the player may have left it when the video ends.
    ads->showRewardedVideo(&GetGemController::GrantVideoReward);
}

void GetGemController::GrantVideoReward(bool finished) {
    if (!finished) return;
    DataCentre::Gems += GameShape::kVideoRewardGems;
    DataCentre::Save();
}

}  // namespace kippo::game
