#include "content/MenuStack.hpp"

namespace kippo::content {

// The menus of the menu scene are not made yet.
WorldMapMenus BuildWorldMapMenus(platform::Engine&, const MenuStackRoot&) { return {}; }

void LinkWorldMapMenus(const WorldMapMenus&, const LevelMenus&, const MenuStackRoot&) {}

}  // namespace kippo::content
