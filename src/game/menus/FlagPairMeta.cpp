/*
 * Polls a flag supplied by the subclass and swaps two pictures to match.
 */
#include "game/menus/FlagPairMeta.hpp"

#include "game/menus/SetShown.hpp"

namespace kippo::game {
void FlagPairMeta::OnEnable() {
    // Neither picture shows before Update has read the flag.
    SetShown(OnObject(), false);
    SetShown(OffObject(), false);
}

void FlagPairMeta::Update() {
    bool on = Flag();
    SetShown(OnObject(), on);
    SetShown(OffObject(), !on);
}

}  // namespace kippo::game
