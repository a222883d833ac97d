#pragma once

#include <functional>

#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Button;
class Engine;
class GameObject;
class Label;
class ProgressBar;
}  // namespace kippo::platform

namespace kippo::content {

// The house ads as the player sees them: full-screen cards in the menus' look that promote the
// game's own episodes and balls, and the strips of the banner kinds. Drawing only; the house
// network decides when they come and go.
struct HouseAdScreen {
    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::Button> close;  // "Ad/Close", hidden until the ad may be closed
    platform::Handle<platform::Button> skip;   // "Ad/Skip", rewarded videos only
    platform::Handle<platform::Label> countdown;
    platform::Handle<platform::ProgressBar> progress;
};

// Shows or hides one of the screen's buttons with its lip.
void SetHouseAdButtonShown(platform::Button& button, bool shown);

// The promotion shown `serial`-th, from the game's episodes and balls in turn.
HouseAdScreen BuildHouseInterstitial(platform::Engine& engine, platform::GameObject& parent, int serial,
                                     std::function<void()> onClose);
HouseAdScreen BuildHouseRewardedVideo(platform::Engine& engine, platform::GameObject& parent, int serial,
                                      int rewardGems, std::function<void()> onClose, std::function<void()> onSkip);
// A strip `height` canvas units tall whose top edge is `top` units above the screen's bottom.
platform::GameObject& BuildHouseBanner(platform::Engine& engine, platform::GameObject& parent, float top, float height,
                                       bool mediumRectangle);

}  // namespace kippo::content
