#pragma once

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::game {
class AdsManager;
class InternetChecker;
}  // namespace kippo::game

namespace kippo::content {

inline constexpr int kConsentCanvasOrder = 50;
inline constexpr int kNoInternetCanvasOrder = 1100;  // over the ads too: nothing goes on offline

// The first start's question about personalised ads: two answers and the privacy policy.
// Hidden; the ads glue shows it when it asks.
platform::GameObject& BuildConsentScreen(platform::Engine& engine, game::AdsManager& ads);
// The no-connection panel under the checker's own object, hidden until a check fails.
platform::GameObject& BuildNoInternetPanel(platform::Engine& engine, game::InternetChecker& checker);

}  // namespace kippo::content
