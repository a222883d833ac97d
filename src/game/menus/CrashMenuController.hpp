#pragma once

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// A plain menu with the base behaviour only.
class CrashMenuController : public IMenuController {};

}  // namespace kippo::game
