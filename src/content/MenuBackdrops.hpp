#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
class ProgressBar;
}  // namespace kippo::platform

namespace kippo::content {

// The skies behind the menus, drawn with the menus' kit: the title screen, the world map's
// backdrop and the loading screen share one sky with sun, drifting clouds and hills.

// Sky, sun, drifting clouds and green hills filling the parent.
void SkyBackdrop(platform::Engine& engine, platform::GameObject& parent);

// The title screen shown while "Splash" waits.
void BuildTitleScreen(platform::Engine& engine);
// The menu scene's backdrop behind every world-map menu; the main menu shows it when enabled.
void BuildWorldMapBackdrop(platform::Engine& engine);
// The loading screen's picture on `screen` (a canvas): the sky, the title, a rolling ball and
// the progress bar, which it returns.
platform::ProgressBar& LoadingScreenLook(platform::Engine& engine, platform::GameObject& screen);

}  // namespace kippo::content
