#pragma once

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// The free-gems screen, reached when gems are short. It grants nothing itself: it points the
// player to the daily gift.
class GetGemController : public IMenuController {
public:
    platform::Handle<platform::GameObject> RewardAvailable;
    platform::Handle<platform::GameObject> RewardNotAvailable;
    platform::Handle<platform::GameObject> ClaimRewardPlusOne;   // no action uses it
    platform::Handle<platform::GameObject> ClaimRewardPlusFive;  // no action uses it

    // No video service is wired in.
    void WatchVideo() {}
    void GetReward() {}

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
