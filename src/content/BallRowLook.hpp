#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// The HUD's row of the five ball panels along the top of the screen (ZoHudBallSelection with its
// ZoHudBallPanel buttons "Hud/Ball0" to "Hud/Ball4"), the selected slot at the row's left. The
// controls "Hud/BallNext" and "Hud/BallPrevious" step through the owned balls (the shoulder
// buttons). Returns the row's object, the HUD's top menu.
platform::GameObject& BuildBallRow(platform::Engine& engine, platform::GameObject& hudScreen);

// Number keys 1 to 5 tap the five panels; the controller's shoulder buttons step through the balls.
void BindBallRowKeys(platform::Engine& engine);

}  // namespace kippo::content
