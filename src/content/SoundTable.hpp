#pragma once

#include <vector>

#include "game/audio/SoundData.hpp"

namespace kippo::content {

// The game's sound table: every effect the game asks for by name and the music of each scene
// (named after its scene: "MenuScene", "DerezIdude"). All clips are synthesised the first time
// the table is asked for, then shared.
const std::vector<game::SoundData>& SoundTable();

}  // namespace kippo::content
