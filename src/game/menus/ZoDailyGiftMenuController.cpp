/*
 * Runs the gift in two stages: Claim shows the opening look, schedules Claimed and records the
 * time; Claimed then draws the amount from that recorded time, adds it to the gems and shows the
 * reward.
 */
#include "game/menus/ZoDailyGiftMenuController.hpp"

#include <random>
#include <string>

#include "game/core/GameShape.hpp"
#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/Wallet.hpp"
#include "platform/device/LocalDateTime.hpp"

namespace kippo::game {

void ZoDailyGiftMenuController::OnEnable() {
    SetShown(Gifts.Get(), false);
    SetShown(GiftIntro.Get(), true);
    SetShown(GiftClaim.Get(), false);
    SetShown(ClaimButton.Get(), true);
    SetShown(OkayButton.Get(), false);
}

void ZoDailyGiftMenuController::Claim() {
    SetShown(GiftIntro.Get(), false);
    SetShown(GiftClaim.Get(), true);
    // With the button gone, the same gift cannot be tapped again while it opens.
    SetShown(ClaimButton.Get(), false);
    Invoke("Claimed", kOpeningTime, [this] { Claimed(); });
    // Claimed reads this text back as the input of its draw, so it must be stored before the delay
    // ends.
    DataCentre::LastGiftingTime = platform::LocalDateTime::Now().ToText();
    DataCentre::DailyGiftisReady = false;
}

int ZoDailyGiftMenuController::DrawAmount(const std::string& claimTime) const {
    // FNV-1a of the text: the same on every platform, unlike std::hash.
    std::uint32_t mix = 2166136261u ^ randomSeed;
    // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
    for (unsigned char c : claimTime) mix = (mix ^ c) * 16777619u;
    std::mt19937 rng(mix);
    // The top 24 bits hold a whole number of rounds of the amounts, so each is equally likely.
    constexpr int kAmounts = GameShape::kMostGiftGems - GameShape::kLeastGiftGems + 1;
    static_assert((1u << 24) % kAmounts == 0, "a gift range whose size does not divide 2^24 needs another draw");
    // The remainder runs from 0 to kAmounts - 1, so both ends of the range can come up: for a
    // range of 5 to 8, kAmounts is 4 and a remainder of 3 gives 8.
    return GameShape::kLeastGiftGems + static_cast<int>((rng() >> 8) % kAmounts);
}

void ZoDailyGiftMenuController::Claimed() {
    int gems = DrawAmount(DataCentre::LastGiftingTime);
    DataCentre::Gems = Wallet::Add(DataCentre::Gems, gems);
    SetShown(Gifts.Get(), true);
    if (platform::Label* reward = TotalReward.Get()) reward->text = "+" + std::to_string(gems);
    SetShown(OkayButton.Get(), true);
    SetShown(GiftClaim.Get(), false);
}

}  // namespace kippo::game
