#include "game/menus/NextLevelButtonMeta.hpp"

#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

void NextLevelButtonMeta::Refresh() {
    int next = DataCentre::currentLevel + 2;  // currentLevel is 0-based
    SetShown(NextButton.Get(), !isPlayable || isPlayable(DataCentre::currentEpisode, next));
}

}  // namespace kippo::game
