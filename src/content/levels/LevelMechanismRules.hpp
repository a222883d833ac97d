#pragma once

#include <vector>

#include "content/levels/LevelMapLoader.hpp"

namespace kippo::content {

// The mechanisms' checks that need more than one object: a cart whose end lies behind it, a
// mover already at its target, a rope load above its rope, a switch naming what it cannot
// switch. Each would be a silent no-op in play; the map check names it instead. `map` holds
// every object that read well; references are known to point at objects of the map.
std::vector<LevelMapError> CheckMechanisms(const LevelMap& map);

}  // namespace kippo::content
