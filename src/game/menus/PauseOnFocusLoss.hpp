#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class HudController;

// On the HUD: a player who switches to another window, or whose device sends the game to the
// background, comes back to the pause menu instead of a level that went on without them. It
// presses the HUD's own pause, so every rule of the pause button holds (nothing during a
// cinematic, after the level ended or while the tutorial runs); the save the session makes on
// every focus change is the session's own business and stays as it is.
class PauseOnFocusLoss : public platform::Component {
public:
    platform::Handle<HudController> hud;

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void Pause();
};

}  // namespace kippo::game
