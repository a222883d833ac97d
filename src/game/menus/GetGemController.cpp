#include "game/menus/GetGemController.hpp"

#include "game/menus/SetShown.hpp"

namespace kippo::game {

void GetGemController::OnEnable() {
    SetShown(RewardAvailable.Get(), true);
    SetShown(RewardNotAvailable.Get(), false);
}

}  // namespace kippo::game
