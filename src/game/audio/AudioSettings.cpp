/*
 * Reads the switches afresh on each call, so changes need no notification.
 */
#include "game/audio/AudioSettings.hpp"

#include "game/state/DataCentre.hpp"

namespace kippo::game {

bool AudioSettings::MusicAllowed() { return DataCentre::MusicOn; }

bool AudioSettings::SoundAllowed() { return DataCentre::SoundOn; }

}  // namespace kippo::game
