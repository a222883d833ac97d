#pragma once

#include "game/menus/IMenuController.hpp"
#include "platform/ui/ProgressBar.hpp"

namespace kippo::game {

// The loading screen: its bar follows the progress of the last scene load.
class LoadingScreenController : public IMenuController {
public:
    platform::Handle<platform::ProgressBar> bar;

protected:
    void OnEnable() override;
    // Replaces the base step: the loading screen ignores the back key.
    void Update() override;
};

}  // namespace kippo::game
