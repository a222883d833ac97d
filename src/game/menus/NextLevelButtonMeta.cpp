/*
 * Shows or hides the Next button from a cached answer, asking again on enable or when the episode
 * or level changes.
 */
#include "game/menus/NextLevelButtonMeta.hpp"

#include "game/menus/SetShown.hpp"
#include "game/state/DataCentre.hpp"

namespace kippo::game {

void NextLevelButtonMeta::Refresh(bool askAgain) {
    int episode = DataCentre::currentEpisode;
    // After level 7, stored as 6, this gives 8.
    int next = DataCentre::currentLevel + 2;  // currentLevel is 0-based
    if (askAgain || episode != askedEpisode_ || next != askedLevel_) {
        askedEpisode_ = episode;
        askedLevel_ = next;
        playable_ = !isPlayable || isPlayable(episode, next);
    }
    SetShown(NextButton.Get(), playable_);
}

}  // namespace kippo::game
