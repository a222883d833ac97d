#pragma once

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// Drawing orders of the level's screens: the HUD, the ball's power button over it (BallLook), the
// level-end and pause menus over both.
inline constexpr int kHudCanvasOrder = 10;
inline constexpr int kPowerButtonCanvasOrder = 11;
inline constexpr int kTutorialCanvasOrder = 15;  // the tutorial's prompts, over the HUD
inline constexpr int kLevelMenuCanvasOrder = 20;

// The keys and controller inputs that press the HUD's buttons, the player's own bindings where
// they changed them (ControlBindings): by default arrows or A/D steer, Space, W or Up jump, P
// pauses, E fires the power; on a controller the stick or d-pad steers, A jumps, Start pauses
// and X fires the power. Hidden buttons take nothing, so in the menus these keys move the focus
// instead.
void BindHudKeys(platform::Engine& engine);

// The level scene's HUD part: the HUD (with its ball row) is shown before the level starts, so
// the row hears "LevelStart" even though the menu switch to the HUD lands a moment later.
void ShowHudForLevel(platform::Engine& engine);

}  // namespace kippo::content
