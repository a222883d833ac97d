#pragma once

namespace kippo::game {

// The player's two sound switches, asked in this one place by every sound object each frame:
// music and effects stay silent while their switch is off and are heard again, where they
// are, once it is back on. They are the game state's MusicOn and SoundOn, set by the settings menu.
class AudioSettings {
public:
    static bool MusicAllowed();
    static bool SoundAllowed();
};

}  // namespace kippo::game
