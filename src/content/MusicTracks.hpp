#pragma once

#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace kippo::content {

// The two music loops, synthesised: melody, bass, off-beat chords and drums. Each loops without
// a seam and is named after the scene it plays in.
std::shared_ptr<const platform::AudioClip> MenuMusic();   // C major, 120 beats a minute, 16 s
std::shared_ptr<const platform::AudioClip> LevelMusic();  // F major, 144 beats a minute, 13.3 s

}  // namespace kippo::content
