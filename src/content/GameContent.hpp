#pragma once

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// Names of the four scenes. The first scene (build index 0) is never named by the game's code.
inline constexpr const char* kFirstScene = "Start";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "MenuScene";
inline constexpr const char* kLevelScene = "DerezIdude";

// Registers the game's scenes (in build order) and templates with the engine.
void RegisterGameContent(platform::Engine& engine);

}  // namespace kippo::content
