#pragma once

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// Scene builders: each creates its scene's objects and sets their editor values.
void BuildFirstScene(platform::Engine& engine);
void BuildSplashScene(platform::Engine& engine);
void BuildMenuScene(platform::Engine& engine);
void BuildLevelScene(platform::Engine& engine);

}  // namespace kippo::content
