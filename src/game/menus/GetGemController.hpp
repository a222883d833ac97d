#pragma once

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// The free-gems screen, reached when gems are short: it points the player to the daily gift
// and offers a rewarded video, which pays a few gems when watched to its end.
class GetGemController : public IMenuController {
public:
    platform::Handle<platform::GameObject> RewardAvailable;
    platform::Handle<platform::GameObject> RewardNotAvailable;
    platform::Handle<platform::GameObject> ClaimRewardPlusOne;   // no action uses it
    platform::Handle<platform::GameObject> ClaimRewardPlusFive;  // no action uses it

    // Plays a rewarded video, or shows that none is ready now.
    void WatchVideo();
    void GetReward() {}

    // What a video watched to its end pays, saved at once: the player earned it.
    static void GrantVideoReward(bool finished);

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
