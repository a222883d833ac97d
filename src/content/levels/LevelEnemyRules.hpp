#pragma once

#include <vector>

#include "content/levels/LevelMapLoader.hpp"

namespace kippo::content {

// The enemies' checks that need more than one object: a donut whose patrol ends lie on top of
// each other, a king that nothing can hit, that no fight zone starts, or that nothing announces.
// Each would leave a level that looks fine and cannot be played; the map check names it.
// `map` holds every object that read well; references are known to point at objects of the map.
std::vector<LevelMapError> CheckEnemies(const LevelMap& map);

}  // namespace kippo::content
