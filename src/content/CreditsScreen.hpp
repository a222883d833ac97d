#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::game {
class CreditsMenuController;
}

namespace kippo::content {

// The game's closing screen over the level, hidden until the HUD shows it after the Donut King's
// defeat: the game's title, pages of credits turning by themselves, and a skip button
// ("Credits/Skip"). Its controller's `levelComplete` is left for the caller to set.
game::CreditsMenuController& BuildCredits(platform::Engine& engine, platform::GameObject& root);

}  // namespace kippo::content
