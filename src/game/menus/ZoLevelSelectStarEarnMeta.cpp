/*
 * Reveals a level's earned stars through a timed routine, and hides them all on disable so that
 * the next showing starts from none.
 */
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"

#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

platform::Routine ZoLevelSelectStarEarnMeta::ShowStars() {
    co_await platform::WaitForSeconds{0.5};
    int slot = LevelStarID - 1;
    // An ID of 1 reads slot 0; an ID of 0 ends the routine with no star shown.
    if (slot < 0 || slot >= static_cast<int>(DataCentre::StarEarned.size())) co_return;
    for (size_t i = 0; i < stars.size() && static_cast<int>(i) < DataCentre::StarEarned[static_cast<size_t>(slot)];
         ++i) {
        SetShown(stars[i].Get(), true);
        co_await platform::WaitForSeconds{0.4};
    }
}

void ZoLevelSelectStarEarnMeta::OnDisable() {
    for (const auto& star : stars) SetShown(star.Get(), false);
}

}  // namespace kippo::game
