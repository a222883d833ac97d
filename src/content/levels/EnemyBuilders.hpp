#pragma once

#include "content/levels/LevelObjectBuilders.hpp"

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// The builders of the enemies' block of the level schema: the three donuts, the stone and the
// boss arena's king, zones and weak points.
void RegisterEnemyBuilders(LevelObjectBuilders& builders);

// "Enemies/DonutHalmet", the helmeted donut the king calls in (patrolling 3 m each way from
// where it appears), and the enemies' effects.
void RegisterEnemyTemplates(platform::Engine& engine);

}  // namespace kippo::content
