/*
 * Reads the sound flag afresh on each call, keeping no copy.
 */
#include "game/menus/ZoSoundMeta.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

bool ZoSoundMeta::Flag() const {
    return DataCentre::SoundOn;
}

}  // namespace kippo::game
