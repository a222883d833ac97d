/*
 * Gives the counting label its target, the current coin total, read afresh on each call.
 */
#include "game/menus/ZoCoinsMeta.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

int ZoCoinsMeta::TargetValue() const {
    return DataCentre::Coins;
}

}  // namespace kippo::game
