/*
 * Looks up the ball's ownership each frame to choose the panel; a ballID outside the list leaves
 * both panels untouched.
 */
#include "game/menus/ZoBallUnlockMeta.hpp"

#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {
void ZoBallUnlockMeta::Update() {
    if (ballID < 0 || ballID >= static_cast<int>(DataCentre::unlockBall.size())) return;
    bool owned = DataCentre::unlockBall[static_cast<size_t>(ballID)];
    SetShown(UnlockPanel.Get(), owned);
    SetShown(LockPanel.Get(), !owned);
}

}  // namespace kippo::game
