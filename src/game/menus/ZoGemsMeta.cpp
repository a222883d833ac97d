/*
 * Gives the counting label its target, the current gem total, read afresh on each call.
 */
#include "game/menus/ZoGemsMeta.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

int ZoGemsMeta::TargetValue() const {
    return DataCentre::Gems;
}

}  // namespace kippo::game
