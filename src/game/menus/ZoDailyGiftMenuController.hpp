#pragma once

#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/ui/Label.hpp"

namespace kippo::game {

// The daily gift popup: closed gift and claim button, then one second of opening, then the
// gems won (GameShape's daily gift range) and the OK button. It starts closed each time it is shown. The claim is
// recorded at once and the gems come a second later; neither saves, the next save keeps both.
class ZoDailyGiftMenuController : public platform::Component {
public:
    static constexpr double kOpeningTime = 1.0;

    platform::Handle<platform::GameObject> ClaimButton;
    platform::Handle<platform::GameObject> OkayButton;
    platform::Handle<platform::GameObject> GiftIntro;
    platform::Handle<platform::GameObject> GiftClaim;
    platform::Handle<platform::Label> TotalReward;
    platform::Handle<platform::GameObject> Gifts;
    // Mixed with the claim's date and time, so each day's gift differs while a run with a fixed
    // clock draws the same amount every time.
    std::uint32_t randomSeed = 7;

    void Claim();
    void Claimed();
    // The amount a claim made at `claimTime` (its text form) gives.
    int DrawAmount(const std::string& claimTime) const;

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
