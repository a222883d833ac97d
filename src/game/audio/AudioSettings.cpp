#include "game/audio/AudioSettings.hpp"

namespace kippo::game {
namespace {

std::optional<bool> musicForTests;
std::optional<bool> soundForTests;

}  // namespace

// Until the game state's MusicOn and SoundOn are read here, both switches stand on, as they
// do in a new game.
bool AudioSettings::MusicAllowed() { return musicForTests.value_or(true); }

bool AudioSettings::SoundAllowed() { return soundForTests.value_or(true); }

void AudioSettings::SetForTests(std::optional<bool> musicOn, std::optional<bool> soundOn) {
    musicForTests = musicOn;
    soundForTests = soundOn;
}

}  // namespace kippo::game
