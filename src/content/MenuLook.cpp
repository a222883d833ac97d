/*
 * Builds the menus' widgets out of shapes and text, from single pictures up to whole buttons,
 * cards and counters. Widget and Cover create an object with its rect, Picture and Caption put
 * something visible on it, and the larger pieces are stacked from those. Creation order is drawing
 * order, so shadows, rims and lips come before the faces that cover them. The button makers all go
 * through ButtonBody, then hang their caption or icon on the face it exposes as the button's
 * target. No state is kept here: callers get references to what was built and wire up the rest.
 */
#include "content/MenuLook.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "game/menus/ZoCoinsMeta.hpp"
#include "game/menus/ZoGemsMeta.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dimmer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::content::look {
namespace {

using platform::GameObject;
using platform::Image;
using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Card also drops its ribbon's shadow by this much, so ribbons and buttons look equally thick.
constexpr float kLip = 8;  // how far a button's darker lip shows below its face

// Turns points given in units of the icon's size into canvas units: {0.44, 0} at size 50 becomes
// {22, 0}. The vector is taken by value, so the caller's list is untouched unless it is moved in.
std::vector<glm::vec2> Scaled(std::vector<glm::vec2> points, float size) {
    for (glm::vec2& p : points) p *= size;
    return points;
}

// A sheen across the top of a face: the buttons look round and pressable. Mixed rather than
// see-through, since opaque shapes are the cheap ones to fill and the HUD is drawn every frame.
void Shine(platform::Engine& engine, GameObject& face, glm::vec2 size, bool round, glm::vec4 color) {
    // On a 300x100 box face the sheen is 276x30. Its centre sits 15 + 8 = 23 units below the top
    // edge, which leaves a gap of 8 above it.
    glm::vec2 shine = round ? glm::vec2(size.x * 0.62f, size.y * 0.26f) : glm::vec2(size.x - 24, size.y * 0.3f);
    // Moves the colour 22% of the way to white and keeps its alpha, so a see-through button gets
    // an equally see-through sheen.
    glm::vec4 sheen(glm::mix(glm::vec3(color), glm::vec3(1), 0.22f), color.a);
    Picture(engine, face, "Shine", round ? Shape::Circle() : Shape::Box(shine.y * 0.5f), sheen, {0.5f, 1}, shine,
            {0, -shine.y * 0.5f - size.y * 0.08f});
}

// The body every button shares: a holder whose rect covers the face and the lip under it, the
// lip, the face with its sheen, and the Button on the holder tinting the face. Returns the face.
platform::Button& ButtonBody(platform::Engine& engine, GameObject& parent, const std::string& control, Place place,
                             glm::vec4 color, bool round) {
    // The face stays where the place puts it; the holder reaches down over the lip.
    glm::vec2 face = place.size;
    // The place is a copy, so callers such as PushButton still see the face's size in their own
    // place after this grows.
    place.size.y += kLip;
    // Keeps the top edge where it was whatever the pivot. With a centre pivot and a face 100 high,
    // the holder is 108 high and moves down 4, so its top stays 50 above the original point; a top
    // pivot needs no shift, a bottom pivot the full 8.
    place.offset.y -= kLip * (1 - place.pivot.y);
    GameObject& holder = Widget(engine, parent, control, place);
    // The corner radius follows the height up to a cap: a face 92 high gets 38.64, one 100 high
    // gets 40 rather than 42.
    Shape shape = round ? Shape::Circle() : Shape::Box(std::min(face.y * 0.42f, 40.0f));
    // The lip stands on the holder's bottom edge and the face hangs from its top. Both are the
    // face's size, so they overlap except for the 8 units the holder gained.
    Picture(engine, holder, "Lip", shape, Darker(color), {0.5f, 0}, face, {0, face.y * 0.5f});
    Image& picture = Picture(engine, holder, "Face", shape, color, {0.5f, 1}, face, {0, -face.y * 0.5f});
    Shine(engine, picture.gameObject(), face, round, color);
    auto& button = holder.AddComponent<platform::Button>();
    // Callers reach the face through this pointer to attach captions and icons, so it must be set
    // before the button is returned.
    button.target = &picture;
    button.SetControlName(control);
    return button;
}

}  // namespace

// The offset is stored as the object's local position, not in the rect. Setting that position
// later therefore replaces the offset, while a relative move such as the title ball's hop starts
// from it.
GameObject& Widget(platform::Engine& engine, GameObject& parent, const std::string& name, Place place) {
    GameObject& object = engine.CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.anchor = place.anchor;
    rect.pivot = place.pivot;
    rect.size = place.size;
    object.transform().SetLocalPosition(glm::vec3(place.offset, 0));
    return object;
}

// Shorthand for a widget pinned by its centre. Mind the argument order: anchor, size, offset here,
// but offset, size, anchor in Centred.
GameObject& Widget(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 offset) {
    return Widget(engine, parent, name, Centred(offset, size, anchor));
}

// With stretch on, size means growth over the parent's rect rather than a size of its own: {0, 0}
// matches the parent and negative values inset it.
GameObject& Cover(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec2 grow) {
    GameObject& object = engine.CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.stretch = true;
    rect.size = grow;
    return object;
}

Image& Picture(platform::Engine& engine, GameObject& parent, const std::string& name, Place place, Shape shape,
               glm::vec4 color) {
    return Widget(engine, parent, name, place).AddComponent<Image>(std::move(shape), color);
}

Image& Picture(platform::Engine& engine, GameObject& parent, const std::string& name, Shape shape, glm::vec4 color,
               glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    return Picture(engine, parent, name, Centred(offset, size, anchor), std::move(shape), color);
}

platform::Label& Caption(platform::Engine& engine, GameObject& parent, const std::string& name, Place place,
                         const std::string& text, float fontSize, glm::vec4 color, bool bold) {
    auto& label = Widget(engine, parent, name, place).AddComponent<platform::Label>(text, fontSize);
    label.color = color;
    label.bold = bold;
    return label;
}

platform::Label& Text(platform::Engine& engine, GameObject& parent, const std::string& name, const std::string& text,
                      float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    return Caption(engine, parent, name, Centred(offset, size, anchor), text, fontSize, color);
}

// Returns the front label alone. The shadow and rim are separate labels that keep the text they
// were built with, so this suits titles whose wording stays fixed.
platform::Label& TitleCaption(platform::Engine& engine, GameObject& parent, const std::string& text, Place place,
                              float fontSize, glm::vec4 color) {
    GameObject& holder = Widget(engine, parent, "Title", place);
    // The same string drawn round the title in the rim colour: one texture, drawn nine times.
    float rim = std::max(2.0f, fontSize * 0.045f);
    // At font size 140 the rim is 6.3 units, which puts the shadow 3.78 right and 13.86 down. At
    // size 28 the rim would be 1.26, so the minimum of 2 applies.
    Caption(engine, holder, "Shadow", Centred({rim * 0.6f, -rim * 2.2f}, place.size), text, fontSize,
            Rgb(20, 30, 80, 0.5f));
    // Eight copies at 45 degree steps, starting to the right (i = 0) and passing straight up at i
    // = 2, merge into an even outline.
    for (int i = 0; i < 8; ++i) {
        float a = glm::quarter_pi<float>() * static_cast<float>(i);
        Caption(engine, holder, "Rim", Centred(rim * glm::vec2(std::cos(a), std::sin(a)), place.size), text, fontSize,
                kTitleRim);
    }
    // Made last so that it lies over the shadow and all the rim copies.
    return Caption(engine, holder, "Text", Centred({0, 0}, place.size), text, fontSize, color);
}

GameObject& Screen(platform::Engine& engine, GameObject* parent, const std::string& name, int sortingOrder) {
    GameObject& object = engine.CreateObject(name, parent);
    object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    return object;
}

// The object is already inactive when MakeMenu adds the focus group and controller to it, and it
// stays hidden until something activates it.
GameObject& MenuCanvas(platform::Engine& engine, GameObject& parent, const std::string& name, int sortingOrder) {
    GameObject& object = Screen(engine, &parent, name, sortingOrder);
    object.SetActive(false);
    return object;
}

// Add the veil before the screen's panels, so that it dims what lies behind them and not the
// panels themselves.
void Veil(platform::Engine& engine, GameObject& screen, float alpha) {
    glm::vec4 color = Darker(kInk, 0.5f);
    color.a = alpha;
    engine.CreateObject("Veil", &screen).AddComponent<platform::Dimmer>().color = color;
}

// The returned holder has no picture of its own; shadow and face are children that stretch with
// it. Content added to the holder afterwards is drawn over the face, and the face is what catches
// pointers.
GameObject& Panel(platform::Engine& engine, GameObject& parent, const std::string& name, Place place,
                  glm::vec4 color, float corner) {
    GameObject& panel = Widget(engine, parent, name, place);
    GameObject& shadow = Cover(engine, panel, "Shadow");
    // Cover takes no offset, so the shadow is lowered through its transform.
    shadow.transform().SetLocalPosition({0, -12, 0});
    shadow.AddComponent<Image>(Shape::Box(corner), kShadow);
    Cover(engine, panel, "Face").AddComponent<Image>(Shape::Box(corner), color).raycastTarget = true;
    return panel;
}

GameObject& Card(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec2 size,
                 const std::string& title, glm::vec4 ribbon, glm::vec2 offset) {
    GameObject& card = Panel(engine, parent, name, Centred(offset, size));
    // The ribbon hangs over the card's top edge.
    glm::vec2 band{std::min(size.x - 60, 520.0f), 92};
    // The band is centred on the card's top edge, so half of its 92 units stands above the card. A
    // card 500 wide gets a band of 440, while one 700 wide is held to 520.
    Picture(engine, card, "RibbonShadow", Shape::Box(26), Darker(ribbon), {0.5f, 1}, band, {0, -kLip});
    Image& strip = Picture(engine, card, "Ribbon", Shape::Box(26), ribbon, {0.5f, 1}, band);
    Text(engine, strip.gameObject(), "TitleShadow", title, 46, Darker(ribbon, 0.45f), kCentre, band, {2, -3});
    Text(engine, strip.gameObject(), "Title", title, 46, kWhite, kCentre, band);
    return card;
}

platform::Button& PushButton(platform::Engine& engine, GameObject& parent, const std::string& control, Place place,
                             const std::string& caption, glm::vec4 color, float fontSize) {
    platform::Button& button = ButtonBody(engine, parent, control, place, color, false);
    // An empty caption adds no labels, leaving a bare face for the caller to fill.
    if (!caption.empty()) {
        GameObject& face = button.target->gameObject();
        // A font size of zero or less means 40% of the face's height, so a button 90 high gets 36.
        float size = fontSize > 0 ? fontSize : place.size.y * 0.4f;
        Text(engine, face, "CaptionShadow", caption, size, Darker(color, 0.5f), kCentre, place.size, {2, -3});
        Text(engine, face, "Caption", caption, size, kWhite, kCentre, place.size);
    }
    return button;
}

platform::Button& CaptionButton(platform::Engine& engine, GameObject& parent, const std::string& control,
                                const std::string& caption, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 offset, std::function<void()> onClick) {
    platform::Button& button = PushButton(engine, parent, control, Centred(offset, size, anchor), caption, color);
    button.onClick = std::move(onClick);
    return button;
}

platform::Button& IconButton(platform::Engine& engine, GameObject& parent, const std::string& control, Icon icon,
                             glm::vec4 color, glm::vec2 anchor, float diameter, glm::vec2 offset,
                             std::function<void()> onClick) {
    platform::Button& button =
        ButtonBody(engine, parent, control, Centred(offset, {diameter, diameter}, anchor), color, true);
    // The icon takes half the diameter, which leaves a quarter of it free on either side.
    DrawIcon(engine, button.target->gameObject(), icon, diameter * 0.5f);
    button.onClick = std::move(onClick);
    return button;
}

// Any direction that is not negative, zero included, points right. No action is attached here; the
// caller sets onClick, as BackButton does.
platform::Button& ArrowButton(platform::Engine& engine, GameObject& parent, const std::string& control, Place place,
                              int direction, glm::vec4 color) {
    platform::Button& button = ButtonBody(engine, parent, control, place, color, false);
    DrawIcon(engine, button.target->gameObject(), direction < 0 ? Icon::Left : Icon::Right,
             std::min(place.size.x, place.size.y) * 0.5f);
    return button;
}

// Draws around the parent's centre with y up, in fractions of s, so one set of numbers serves
// every size. There is no default case: an Icon value added without a case here would draw
// nothing.
void DrawIcon(platform::Engine& engine, GameObject& parent, Icon icon, float s, glm::vec4 color) {
    glm::vec2 box{s, s};
    auto polygon = [&](const char* name, std::vector<glm::vec2> unitPoints, glm::vec2 offset = {0, 0}) {
        return &Picture(engine, parent, name, Shape::Polygon(Scaled(std::move(unitPoints), s)), color, kCentre, box,
                        offset);
    };
    switch (icon) {
        case Icon::Home:
            // The outline runs up the wall, out to the eave, over the roof tip and back, so it is
            // concave under both eaves.
            polygon("House", {{-0.38f, -0.45f},
                              {0.38f, -0.45f},
                              {0.38f, 0.08f},
                              {0.5f, 0.08f},
                              {0, 0.5f},
                              {-0.5f, 0.08f},
                              {-0.38f, 0.08f}});
            // Centred at -0.27 s and 0.36 s high, the door reaches down to -0.45 s, level with the
            // house's floor.
            Picture(engine, parent, "Door", Shape::Box(s * 0.05f), kShadow, kCentre, {s * 0.24f, s * 0.36f},
                    {0, -s * 0.27f});
            break;
        case Icon::Replay: {
            Image& arc = Picture(engine, parent, "Arc", Shape::Ring(s * 0.16f), color, kCentre, box * 0.82f);
            arc.fillMethod = platform::ShapeFill::Method::Radial;
            // This 0.78 and the one in the angle below must change together, or the arrow head
            // leaves the end of the arc.
            arc.SetFillAmount(0.78f);
            // The arrow head sits where the arc ends, pointing on round the circle.
            float a = 0.78f * glm::two_pi<float>();
            // The angle runs clockwise from the top, hence sine for x and cosine for y. 0.78 of a
            // turn is 280.8 degrees, giving about {-0.32, 0.06} on the left side. The radius 0.33
            // is the middle of the stroke: 0.41 outside less half of 0.16.
            glm::vec2 at{std::sin(a) * 0.33f, std::cos(a) * 0.33f};
            glm::vec2 along{std::cos(a), -std::sin(a)};
            glm::vec2 across{-along.y, along.x};
            polygon("Head", {at + along * 0.28f, at - across * 0.25f, at + across * 0.25f});
            break;
        }
        case Icon::Next:
            // The first head's tip touches the second's base at x = 0.02, so the two read as one
            // double arrow.
            polygon("Head1", {{-0.42f, -0.36f}, {0.02f, 0}, {-0.42f, 0.36f}});
            polygon("Head2", {{0.02f, -0.36f}, {0.46f, 0}, {0.02f, 0.36f}});
            break;
        case Icon::Play:
            polygon("Head", {{-0.3f, -0.42f}, {0.44f, 0}, {-0.3f, 0.42f}});
            break;
        case Icon::Pause:
            Picture(engine, parent, "Bar1", Shape::Box(s * 0.07f), color, kCentre, {s * 0.22f, s * 0.72f},
                    {-s * 0.2f, 0});
            Picture(engine, parent, "Bar2", Shape::Box(s * 0.07f), color, kCentre, {s * 0.22f, s * 0.72f},
                    {s * 0.2f, 0});
            break;
        case Icon::Left:
            polygon("Arrow", {{0.3f, -0.46f}, {0.3f, 0.46f}, {-0.42f, 0}});
            break;
        case Icon::Right:
            polygon("Arrow", {{-0.3f, -0.46f}, {0.42f, 0}, {-0.3f, 0.46f}});
            break;
        case Icon::Jump:
            polygon("Arrow", {{-0.16f, -0.48f},
                              {0.16f, -0.48f},
                              {0.16f, 0.02f},
                              {0.44f, 0.02f},
                              {0, 0.5f},
                              {-0.44f, 0.02f},
                              {-0.16f, 0.02f}});
            break;
        case Icon::Bolt:
            polygon(
                "Bolt",
                {{0.1f, 0.52f}, {-0.34f, -0.04f}, {-0.02f, -0.04f}, {-0.14f, -0.52f}, {0.34f, 0.1f}, {0.02f, 0.1f}});
            break;
        case Icon::Heart:
            // Each lobe reaches 0.2 + 0.28 = 0.48 s sideways, the same as the upper corners of the
            // tip, so the sides join without a step.
            Picture(engine, parent, "LobeL", Shape::Circle(), color, kCentre, box * 0.56f, {-s * 0.2f, s * 0.12f});
            Picture(engine, parent, "LobeR", Shape::Circle(), color, kCentre, box * 0.56f, {s * 0.2f, s * 0.12f});
            polygon("Tip", {{-0.48f, 0.1f}, {0.48f, 0.1f}, {0, -0.48f}});
            break;
        case Icon::Stopwatch:
            // A round face with its crown on top and one hand pointing at a quarter past.
            Picture(engine, parent, "Crown", Shape::Box(s * 0.03f), color, kCentre, {s * 0.22f, s * 0.14f},
                    {0, s * 0.42f});
            // Lowered by 0.06 s, the rim tops out at 0.34 s, just under the crown's lower edge at
            // 0.35 s.
            Picture(engine, parent, "Rim", Shape::Ring(s * 0.11f), color, kCentre, box * 0.8f, {0, -s * 0.06f});
            // The hand spans -0.03 s to 0.23 s, starting under the pin and stopping short of the
            // rim's inner edge at 0.29 s.
            Picture(engine, parent, "Hand", Shape::Box(s * 0.03f), color, kCentre, {s * 0.26f, s * 0.09f},
                    {s * 0.1f, -s * 0.06f});
            Picture(engine, parent, "Pin", Shape::Circle(), color, kCentre, box * 0.14f, {0, -s * 0.06f});
            break;
    }
}

GameObject& StarBadge(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec4 color,
                      glm::vec2 anchor, float size, glm::vec2 offset) {
    GameObject& holder = Widget(engine, parent, name, anchor, {size, size}, offset);
    // The full-size rim sits 4% low behind a face of 84%, so more of it shows below than above and
    // the star looks thick.
    Picture(engine, holder, "Rim", StarShape(), Darker(color, 0.7f), kCentre, {size, size},
            {0, -size * 0.04f});
    Picture(engine, holder, "Face", StarShape(), color, kCentre, {size * 0.84f, size * 0.84f});
    Picture(engine, holder, "Gleam", Shape::Circle(),
            glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1), 0.45f), color.a), kCentre, {size * 0.12f, size * 0.12f},
            {-size * 0.1f, size * 0.12f});
    return holder;
}

// Coins and star badges take their star from here, so a change of shape reaches both.
Shape StarShape() {
    return Shape::Star(5, 0.5f);
}

GameObject& CoinIcon(platform::Engine& engine, GameObject& parent, Place place) {
    // The orange disc is the coin's root and its rim; face and mark are children sized as
    // fractions of it, 51.2 and 26.88 for a coin of 64.
    GameObject& coin = Picture(engine, parent, "Coin", place, Shape::Circle(), kOrange).gameObject();
    Picture(engine, coin, "Face", Centred({0, 0}, place.size * 0.8f), Shape::Circle(), kSun);
    Picture(engine, coin, "Mark", Centred({0, 0}, place.size * 0.42f), StarShape(), Rgb(255, 236, 150));
    return coin;
}

GameObject& GemIcon(platform::Engine& engine, GameObject& parent, Place place) {
    // The points are built from half the width and half the height separately, so a place that is
    // not square stretches the gem.
    glm::vec2 h = place.size * 0.5f;
    auto& gem = Picture(
        engine, parent, "Gem", place,
        Shape::Polygon({{-h.x, h.y * 0.35f}, {-h.x * 0.5f, h.y}, {h.x * 0.5f, h.y}, {h.x, h.y * 0.35f}, {0, -h.y}}),
        Rgb(24, 170, 200));
    GameObject& object = gem.gameObject();
    // The same outline pulled inwards, with its widest points still at 0.35 of the half height,
    // which leaves a darker edge around it.
    Picture(engine, object, "Facet", Centred({0, 0}, place.size),
            Shape::Polygon({{-h.x * 0.62f, h.y * 0.35f},
                            {-h.x * 0.3f, h.y * 0.78f},
                            {h.x * 0.3f, h.y * 0.78f},
                            {h.x * 0.62f, h.y * 0.35f},
                            {0, -h.y * 0.7f}}),
            kGem);
    Picture(engine, object, "Glint", Centred({-h.x * 0.3f, h.y * 0.5f}, place.size * 0.16f), Shape::Circle(),
            Rgb(255, 255, 255, 0.8f));
    return object;
}

GameObject& Padlock(platform::Engine& engine, GameObject& parent, Place place) {
    GameObject& lock = Widget(engine, parent, "Padlock", place);
    glm::vec2 s = place.size;
    // On a lock 100 high the ring covers 30 to 100 and the body 0 to 62. The body is drawn later
    // and hides the ring's lower part, turning it into an arch.
    Picture(engine, lock, "Shackle", {{0.5f, 1}, {0, 0}, {s.x * 0.62f, s.y * 0.7f}, {0.5f, 1}},
            Shape::Ring(s.x * 0.12f), Rgb(120, 128, 140));
    Picture(engine, lock, "Body", {{0.5f, 0}, {0, 0}, {s.x, s.y * 0.62f}, {0.5f, 0}}, Shape::Box(s.x * 0.14f),
            Rgb(255, 190, 60));
    Picture(engine, lock, "Keyhole", {{0.5f, 0}, {0, s.y * 0.2f}, {s.x * 0.16f, s.y * 0.22f}, {0.5f, 0}},
            Shape::Box(s.x * 0.06f), Rgb(120, 70, 20));
    return lock;
}

void WalletBar(platform::Engine& engine, GameObject& parent) {
    struct Counter {
        const char* name;
        float x;
        bool coins;
    };
    // Measured from the right edge, the gems pill covers 30 to 210 and the coins pill 226 to 406,
    // a gap of 16. Changing the pill width means moving the coins as well.
    for (const Counter& c : {Counter{"Coins", -226, true}, Counter{"Gems", -30, false}}) {
        GameObject& pill = Widget(engine, parent, c.name, At({c.x, -20}, {180, 56}, {1, 1}));
        pill.AddComponent<Image>(Shape::Box(28), Rgb(30, 40, 80, 0.55f));
        // The icon is larger than its pill: it sticks out 8 units on the left and 4 above and
        // below.
        Place icon = At({-8, 0}, {64, 64}, {0, 0.5f});
        if (c.coins) {
            CoinIcon(engine, pill, icon);
        } else {
            GemIcon(engine, pill, icon);
        }
        auto& label = Caption(engine, pill, "Count", At({-16, 0}, {110, 56}, {1, 0.5f}), "0", 30, kWhite);
        // Right alignment pins the last digit, so longer numbers grow towards the icon instead of
        // out of the pill.
        label.align = platform::Label::Align::Right;
        // The counter component goes on the label's own object, not on the pill.
        if (c.coins) {
            label.gameObject().AddComponent<game::ZoCoinsMeta>();
        } else {
            label.gameObject().AddComponent<game::ZoGemsMeta>();
        }
    }
}

}  // namespace kippo::content::look
