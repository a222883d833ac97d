#pragma once

#include "content/levels/LevelObjectBuilders.hpp"

namespace kippo::content {

// The builders of the mechanisms' block of the level schema: movers, carts, tweens, clouds,
// ropes, timed removal, switches, boost, water and camera zones, and the revive-reset pieces.
void RegisterMechanismBuilders(LevelObjectBuilders& builders);

// "Props/Crate" and "Props/Boulder", the things an ObjectReSpawner keeps in a level.
void RegisterLevelProps(platform::Engine& engine);

}  // namespace kippo::content
