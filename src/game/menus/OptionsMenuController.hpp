#pragma once

#include "game/menus/IMenuController.hpp"

namespace kippo::game {

// The desktop options reached from the settings menu: the volume sliders, the window, the
// comfort options, and the key and controller bindings on a page of their own. A menu of the
// stack like any other: the back key returns to the menu it came from. Leaving it drops a
// rebinding that still waits for its key.
class OptionsMenuController : public IMenuController {
protected:
    void OnDisable() override;
};

}  // namespace kippo::game
