#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/render/Shape.hpp"

namespace kippo::platform {
class Button;
class Engine;
class GameObject;
class Image;
class Label;
}  // namespace kippo::platform

namespace kippo::content {

// The drawing kit of the menus: shapes and text only, laid out in canvas units (1280x720,
// y up). Everything here builds widgets under a parent; nothing holds state.

constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

namespace palette {
inline constexpr glm::vec4 kInk = Rgb(43, 45, 66);  // dark text on light panels
inline constexpr glm::vec4 kWhite = Rgb(255, 255, 255);
inline constexpr glm::vec4 kPanel = Rgb(255, 251, 240);
inline constexpr glm::vec4 kShadow = Rgb(20, 30, 60, 0.28f);
inline constexpr glm::vec4 kOrange = Rgb(255, 159, 28);
inline constexpr glm::vec4 kPink = Rgb(255, 92, 138);
inline constexpr glm::vec4 kPurple = Rgb(138, 111, 232);
inline constexpr glm::vec4 kGreen = Rgb(46, 196, 112);
inline constexpr glm::vec4 kRed = Rgb(235, 72, 72);
inline constexpr glm::vec4 kBlue = Rgb(64, 156, 255);
inline constexpr glm::vec4 kGrey = Rgb(150, 158, 170);
inline constexpr glm::vec4 kGold = Rgb(255, 202, 40);
inline constexpr glm::vec4 kGem = Rgb(64, 224, 238);
}  // namespace palette

// Where a widget sits on its parent: the anchor point of the parent's rect, the offset from it,
// the size, and the point of the widget that sits there.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0, 0};
    glm::vec2 size{100, 100};
    glm::vec2 pivot{0.5f, 0.5f};
};
inline Place At(glm::vec2 offset, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    return {anchor, offset, size, anchor};
}
inline Place Centred(glm::vec2 offset, glm::vec2 size) {
    return {{0.5f, 0.5f}, offset, size, {0.5f, 0.5f}};
}

platform::GameObject& Widget(platform::Engine& engine, platform::GameObject& parent, std::string name, Place place);
// An object covering its parent's rect, grown by `grow` (negative to inset).
platform::GameObject& Cover(platform::Engine& engine, platform::GameObject& parent, std::string name,
                            glm::vec2 grow = {0, 0});
platform::Image& Picture(platform::Engine& engine, platform::GameObject& parent, std::string name, Place place,
                         platform::Shape shape, glm::vec4 color);
platform::Label& Caption(platform::Engine& engine, platform::GameObject& parent, std::string name, Place place,
                         std::string text, float fontSize, glm::vec4 color = palette::kInk, bool bold = true);

// A white title with a soft drop shadow, for text over the sky.
platform::Label& TitleCaption(platform::Engine& engine, platform::GameObject& parent, std::string text, Place place,
                              float fontSize, glm::vec4 color = palette::kWhite);

// A screen layer: an object with a canvas of that drawing order, hidden until shown.
platform::GameObject& MenuCanvas(platform::Engine& engine, platform::GameObject& parent, std::string name,
                                 int sortingOrder);
// A rounded panel with a soft shadow; pointers stop on it.
platform::GameObject& Panel(platform::Engine& engine, platform::GameObject& parent, std::string name, Place place,
                            glm::vec4 color = palette::kPanel, float corner = 28);
// A rounded button with a darker lip under it and a white caption, named `control` in Controls.
platform::Button& PushButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                             Place place, const std::string& caption, glm::vec4 color, float fontSize = 34);
// A round arrow button pointing left (-1) or right (+1).
platform::Button& ArrowButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                              Place place, int direction, glm::vec4 color = palette::kOrange);

platform::GameObject& CoinIcon(platform::Engine& engine, platform::GameObject& parent, Place place);
platform::GameObject& GemIcon(platform::Engine& engine, platform::GameObject& parent, Place place);
platform::GameObject& Padlock(platform::Engine& engine, platform::GameObject& parent, Place place);
platform::Shape StarShape();

// The coins and gems counters, counting to the wallet, across the top right of a menu.
void WalletBar(platform::Engine& engine, platform::GameObject& parent);

// The five balls as the menus draw them, by ball id: body colour and a face.
glm::vec4 BallColor(int ballId);
// The ball's body is the Image of the returned object; the face is drawn over it.
platform::GameObject& BallPicture(platform::Engine& engine, platform::GameObject& parent, std::string name, int ballId,
                                  Place place);

// Sky, sun, drifting clouds and green hills filling the parent.
void SkyBackdrop(platform::Engine& engine, platform::GameObject& parent);

// The title screen shown while "Splash" waits.
void BuildTitleScreen(platform::Engine& engine);
// The menu scene's backdrop behind every world-map menu; the main menu shows it when enabled.
void BuildWorldMapBackdrop(platform::Engine& engine);

}  // namespace kippo::content
