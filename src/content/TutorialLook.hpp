#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace kippo::platform {
class Animator;
class BoxCollider2D;
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// The tutorial's own screen over the HUD: a canvas with the guide figure, whose animator plays
// "Normal" (a gentle bob), "Stony" (it points up at the ball row) and "Power" (it spins with a
// bolt) on the triggers of the same names.
struct TutorialScreen {
    platform::GameObject* screen = nullptr;
    platform::Animator* guide = nullptr;
};
TutorialScreen BuildTutorialScreen(platform::Engine& engine, platform::GameObject& tutorial);

// One prompt of the tutorial on its screen: a card with the text beside the guide, hidden
// until the tutorial shows it.
platform::GameObject& BuildTutorialPrompt(platform::Engine& engine, platform::GameObject& screen, int index,
                                          const std::string& text);

// The barrier in the world: a row of posts shown while its collider holds the ball.
void DrawTutorialBarrier(platform::GameObject& barrier, platform::BoxCollider2D& collider, glm::vec2 size);

// The unlock pickup in the world: the ball it gives, in a bubble.
void DrawUnlockPickup(platform::GameObject& pickup, std::string_view ball, glm::vec2 size);

}  // namespace kippo::content
