#pragma once

#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

class HudController;

// On the HUD: a player who switches to another window, whose device sends the game to the
// background, or whose controller is pulled out, comes back to the pause menu instead of a
// level that went on without them. It
// presses the HUD's own pause, so every rule of the pause button holds (nothing during a
// cinematic, after the level ended or while the tutorial runs); the save the session makes on
// every focus change is the session's own business and stays as it is.
class PauseOnFocusLoss : public platform::Component {
public:
    platform::Handle<HudController> hud;

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Pause();

    std::uint64_t padsLost_ = 0;  // the input's count when last looked at
};

}  // namespace kippo::game
