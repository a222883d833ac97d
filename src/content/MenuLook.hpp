#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/Color.hpp"
#include "platform/render/Shape.hpp"

namespace kippo::platform {
class Button;
class Engine;
class GameObject;
class Image;
class Label;
class ProgressBar;
}  // namespace kippo::platform

namespace kippo::content {

// The menus' drawing kit: every screen of the game is drawn from these shapes and texts, in one
// palette, at sizes that stay readable and easy to hit with a thumb on a phone (the canvas is
// 720 units high on every screen, so 140 units are about a fifth of the screen's height).
namespace look {

using platform::Color;

inline const glm::vec4 kInk = Color::FromBytes(52, 40, 86);          // outlines, dark text
inline const glm::vec4 kCream = Color::FromBytes(255, 249, 232);     // cards
inline const glm::vec4 kShadow = Color::FromBytes(40, 30, 70, 110);  // under cards and buttons
inline const glm::vec4 kSun = Color::FromBytes(255, 204, 51);        // stars, coins, highlights
inline const glm::vec4 kCoral = Color::FromBytes(255, 110, 97);
inline const glm::vec4 kMint = Color::FromBytes(76, 201, 124);
inline const glm::vec4 kSky = Color::FromBytes(64, 160, 235);
inline const glm::vec4 kGrape = Color::FromBytes(150, 92, 220);
inline const glm::vec4 kOrange = Color::FromBytes(255, 152, 56);
inline const glm::vec4 kSlate = Color::FromBytes(120, 120, 150);
inline const glm::vec4 kWhite = Color::kWhite;

// A tint of `color` over a card, opaque: opaque shapes are much the cheaper ones to fill.
inline glm::vec4 OnCard(glm::vec4 color, float share) {
    return {glm::mix(glm::vec3(kCream), glm::vec3(color), share), 1};
}

// A widget of `size` canvas units whose centre sits `offset` from the anchor point of its parent.
platform::GameObject& Widget(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                             glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0});
// A widget with a picture.
platform::Image& Picture(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                         platform::Shape shape, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 offset = {0, 0});
platform::Label& Text(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                      const std::string& text, float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset = {0, 0});

// The root of a screen: its own canvas, drawn over lower sorting orders.
platform::GameObject& Screen(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                             int sortingOrder);
// Darkens the level behind a menu and keeps pointers from the HUD.
void Veil(platform::Engine& engine, platform::GameObject& screen, float alpha = 0.55f);

// A rounded card with a soft shadow and a ribbon carrying its title; returns the card, whose
// rect its contents are placed on.
platform::GameObject& Card(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                           glm::vec2 size, const std::string& title, glm::vec4 ribbon, glm::vec2 offset = {0, 0});

// A chunky button: a coloured face over a darker lip, with a bold caption or an icon. `control`
// is its name for keys and scripts ("Pause/Resume"); `onClick` runs when it is clicked.
platform::Button& CaptionButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                                const std::string& caption, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 offset, std::function<void()> onClick);
enum class Icon { Home, Replay, Next, Play, Pause, Left, Right, Jump, Bolt, Heart };
platform::Button& IconButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                             Icon icon, glm::vec4 color, glm::vec2 anchor, float diameter, glm::vec2 offset,
                             std::function<void()> onClick);
// An icon drawn in white (or `color`) over its parent's rect, `size` units across.
void DrawIcon(platform::Engine& engine, platform::GameObject& parent, Icon icon, float size,
              glm::vec4 color = Color::kWhite);

// A five-pointed star with a darker rim.
platform::GameObject& StarBadge(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                glm::vec4 color, glm::vec2 anchor, float size, glm::vec2 offset = {0, 0});

// The loading screen's picture on `screen` (a canvas): sky, hills, the title, a rolling ball and
// the progress bar, which it returns.
platform::ProgressBar& LoadingScreenLook(platform::Engine& engine, platform::GameObject& screen);

}  // namespace look
}  // namespace kippo::content
