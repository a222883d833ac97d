#include "content/MenuStack.hpp"

namespace kippo::content {

// The HUD and the level-end menus are not made yet.
LevelMenus BuildLevelMenus(platform::Engine&, const MenuStackRoot&) { return {}; }

void LinkLevelMenus(const LevelMenus&, const WorldMapMenus&, const MenuStackRoot&) {}

}  // namespace kippo::content
