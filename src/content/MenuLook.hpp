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
}  // namespace kippo::platform

namespace kippo::content {

// The drawing kit of every screen of the game (title, world map, HUD, level menus, popups): shapes
// and text only, in one palette, laid out in canvas units (720 high on every screen, y up). Sizes
// stay readable and easy to hit with a thumb on a phone: a button's shortest side, its lip
// included, is at least 100 units, about a seventh of the screen's height, and no text is under
// 24 units. Everything here builds widgets under a parent; nothing holds state.
namespace look {

constexpr glm::vec4 Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}
// `color` darkened, for lips, rims and shadows under it.
constexpr glm::vec4 Darker(glm::vec4 color, float share = 0.72f) {
    return {color.x * share, color.y * share, color.z * share, color.w};
}

inline constexpr glm::vec4 kInk = Rgb(52, 40, 86);             // dark text on light cards
inline constexpr glm::vec4 kWhite = platform::Color::kWhite;
inline constexpr glm::vec4 kCream = Rgb(255, 249, 232);        // cards and panels
inline constexpr glm::vec4 kShadow = Rgb(40, 30, 70, 0.43f);   // under cards and buttons
inline constexpr glm::vec4 kSun = Rgb(255, 204, 51);           // the one gold: stars, coins, highlights
inline constexpr glm::vec4 kCoral = Rgb(255, 110, 97);
inline constexpr glm::vec4 kMint = Rgb(76, 201, 124);
inline constexpr glm::vec4 kSky = Rgb(64, 160, 235);
inline constexpr glm::vec4 kGrape = Rgb(150, 92, 220);
inline constexpr glm::vec4 kOrange = Rgb(255, 152, 56);
inline constexpr glm::vec4 kPink = Rgb(255, 92, 138);
inline constexpr glm::vec4 kRed = Rgb(235, 72, 72);
inline constexpr glm::vec4 kSlate = Rgb(120, 120, 150);
inline constexpr glm::vec4 kGem = Rgb(64, 224, 238);
inline constexpr glm::vec4 kTitleRim = Rgb(28, 52, 120);  // round white titles over the sky and clouds

// A tint of `color` over a card, opaque: opaque shapes are much the cheaper ones to fill.
constexpr glm::vec4 OnCard(glm::vec4 color, float share) {
    return {kCream.x + (color.x - kCream.x) * share, kCream.y + (color.y - kCream.y) * share,
            kCream.z + (color.z - kCream.z) * share, 1};
}

// Where a widget sits on its parent: the anchor point of the parent's rect, the offset from it,
// the size, and the point of the widget that sits there.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0, 0};
    glm::vec2 size{100, 100};
    glm::vec2 pivot{0.5f, 0.5f};
};
// The widget's own `anchor` point sits at its parent's, `offset` away: At({24, -20}, size, {0, 1})
// is 24 in from the left and 20 down from the top.
inline Place At(glm::vec2 offset, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    return {anchor, offset, size, anchor};
}
// The widget's centre sits `offset` from the anchor point.
inline Place Centred(glm::vec2 offset, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    return {anchor, offset, size, {0.5f, 0.5f}};
}

platform::GameObject& Widget(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                             Place place);
// A widget of `size` whose centre sits `offset` from the anchor point of its parent.
platform::GameObject& Widget(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                             glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0, 0});
// An object covering its parent's rect, grown by `grow` (negative to inset).
platform::GameObject& Cover(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                            glm::vec2 grow = {0, 0});

platform::Image& Picture(platform::Engine& engine, platform::GameObject& parent, const std::string& name, Place place,
                         platform::Shape shape, glm::vec4 color);
platform::Image& Picture(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                         platform::Shape shape, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 offset = {0, 0});

platform::Label& Caption(platform::Engine& engine, platform::GameObject& parent, const std::string& name, Place place,
                         const std::string& text, float fontSize, glm::vec4 color = kInk, bool bold = true);
platform::Label& Text(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                      const std::string& text, float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                      glm::vec2 offset = {0, 0});

// The game's name as every screen's title writes it.
inline constexpr const char* kGameName = "Kippo Roll";

// A white title ringed in dark blue with a soft drop shadow: it reads over sky and clouds alike.
platform::Label& TitleCaption(platform::Engine& engine, platform::GameObject& parent, const std::string& text,
                              Place place, float fontSize, glm::vec4 color = kWhite);

// The root of a screen: its own canvas, drawn over lower sorting orders.
platform::GameObject& Screen(platform::Engine& engine, platform::GameObject* parent, const std::string& name,
                             int sortingOrder);
// A screen that stays hidden until a menu switch shows it.
platform::GameObject& MenuCanvas(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                 int sortingOrder);
// Darkens what is behind a menu or a popup (the level, the menus) and keeps pointers from it.
void Veil(platform::Engine& engine, platform::GameObject& screen, float alpha = 0.55f);

// A rounded panel with a soft shadow; pointers stop on it. Its content goes on the returned object.
platform::GameObject& Panel(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                            Place place, glm::vec4 color = kCream, float corner = 36);
// A panel with a ribbon carrying its title over its top edge.
platform::GameObject& Card(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                           glm::vec2 size, const std::string& title, glm::vec4 ribbon, glm::vec2 offset = {0, 0});

// A chunky button: a coloured face with a sheen over a darker lip, and a white caption (none if
// empty; `fontSize` 0 sizes it to the face). Its rect covers face and lip; the face stands where
// `place` says and is the picture the button tints. `control` is its name for keys and scripts
// ("Pause/Resume").
platform::Button& PushButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                             Place place, const std::string& caption, glm::vec4 color, float fontSize = 0);
platform::Button& CaptionButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                                const std::string& caption, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 offset, std::function<void()> onClick);

enum class Icon { Home, Replay, Next, Play, Pause, Left, Right, Jump, Bolt, Heart, Stopwatch };
// A round button with an icon.
platform::Button& IconButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                             Icon icon, glm::vec4 color, glm::vec2 anchor, float diameter, glm::vec2 offset,
                             std::function<void()> onClick);
// A rounded button with an arrow pointing left (-1) or right (+1).
platform::Button& ArrowButton(platform::Engine& engine, platform::GameObject& parent, const std::string& control,
                              Place place, int direction, glm::vec4 color = kOrange);
// An icon drawn in white (or `color`) over its parent's rect, `size` units across.
void DrawIcon(platform::Engine& engine, platform::GameObject& parent, Icon icon, float size, glm::vec4 color = kWhite);

platform::Shape StarShape();
// A five-pointed star with a darker rim.
platform::GameObject& StarBadge(platform::Engine& engine, platform::GameObject& parent, const std::string& name,
                                glm::vec4 color, glm::vec2 anchor, float size, glm::vec2 offset = {0, 0});
platform::GameObject& CoinIcon(platform::Engine& engine, platform::GameObject& parent, Place place);
platform::GameObject& GemIcon(platform::Engine& engine, platform::GameObject& parent, Place place);
platform::GameObject& Padlock(platform::Engine& engine, platform::GameObject& parent, Place place);

// The coins and gems counters, counting to the wallet, across the top right of a menu.
void WalletBar(platform::Engine& engine, platform::GameObject& parent);

}  // namespace look
}  // namespace kippo::content
