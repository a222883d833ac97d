/*
 * Counts toward the coin total held in DataCentre, resetting the value to zero before showing on
 * each enable.
 */
#include "game/menus/LevelCompleteCoinsMeta.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

int LevelCompleteCoinsMeta::TargetValue() const {
    return DataCentre::LevelCompleteCoins;
}

void LevelCompleteCoinsMeta::OnEnable() {
    val = 0;
    Show();
}

}  // namespace kippo::game
