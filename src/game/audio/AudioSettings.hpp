#pragma once

#include <optional>

namespace kippo::game {

// The player's two sound switches, asked in this one place by every sound object each frame:
// music and effects stay silent while their switch is off and are heard again, where they
// are, once it is back on. They read the game state's MusicOn and SoundOn, shown by the
// settings menu.
class AudioSettings {
public:
    static bool MusicAllowed();
    static bool SoundAllowed();

    // Tests set the switches here, without a game state; nullopt hands them back to it.
    static void SetForTests(std::optional<bool> musicOn, std::optional<bool> soundOn);
};

}  // namespace kippo::game
