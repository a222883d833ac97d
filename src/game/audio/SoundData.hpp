#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"

namespace kippo::game {

// One entry of the sound table; every field is set by the table's maker.
struct SoundData {
    std::string Name;  // the key code asks for; also the name of the sound object made for it
    std::shared_ptr<const platform::AudioClip> clip;
    bool loop = false;         // such a sound object is never removed
    bool PlayOnAwake = false;  // starts at once, whatever delay was asked for
    bool is3DSound = false;    // positional (full spatial blend) rather than 2D
    int minDistance = 1;       // within it a positional sound is at full volume
    int maxDistance = 500;     // beyond it the sound no longer fades
    platform::AudioRolloffMode mode = platform::AudioRolloffMode::Linear;
    float volume = 0;  // 0..1
};

}  // namespace kippo::game
