#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// The HUD's view of the attempt (game::HudLevelProgress): a star counter under the hits left at
// the top left, and a slim bar along the bottom between the steering and the jump buttons, from
// the start to the goal's flag, with the ball's marker. The top centre stays free for the balls.
void BuildHudProgress(platform::Engine& engine, platform::GameObject& hudScreen);

}  // namespace kippo::content
