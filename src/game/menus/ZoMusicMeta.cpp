/*
 * Reads the music flag afresh on each call, keeping no copy.
 */
#include "game/menus/ZoMusicMeta.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

bool ZoMusicMeta::Flag() const {
    return DataCentre::MusicOn;
}

}  // namespace kippo::game
