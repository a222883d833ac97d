#include "content/MenuLook.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/anim/Tween.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dimmer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::content::look {
namespace {

using platform::GameObject;
using platform::Image;
using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kLip = 9;  // how far a button's darker lip shows below its face

glm::vec4 Darker(glm::vec4 color, float share = 0.72f) {
    return {glm::vec3(color) * share, color.a};
}

std::vector<glm::vec2> Scaled(std::vector<glm::vec2> points, float size) {
    for (glm::vec2& p : points) p *= size;
    return points;
}

// A sheen across the top of a face: the buttons look round and pressable. Mixed rather than
// see-through, since opaque shapes are the cheap ones to fill and the HUD is drawn every frame.
void Shine(platform::Engine& engine, GameObject& face, glm::vec2 size, bool round, glm::vec4 color) {
    glm::vec2 shine = round ? glm::vec2(size.x * 0.62f, size.y * 0.26f) : glm::vec2(size.x - 24, size.y * 0.3f);
    glm::vec4 sheen(glm::mix(glm::vec3(color), glm::vec3(1), 0.22f), color.a);
    Picture(engine, face, "Shine", round ? Shape::Circle() : Shape::Box(shine.y * 0.5f), sheen, {0.5f, 1}, shine,
            {0, -shine.y * 0.5f - size.y * 0.08f});
}

platform::Button& MakeButton(GameObject& face, const std::string& control, std::function<void()> onClick) {
    auto& button = face.AddComponent<platform::Button>();
    button.SetControlName(control);
    button.onClick = std::move(onClick);
    return button;
}

}  // namespace

GameObject& Widget(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 offset) {
    GameObject& object = engine.CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::UiRect>();
    rect.anchor = anchor;
    rect.size = size;
    object.transform().SetLocalPosition({offset, 0});
    return object;
}

Image& Picture(platform::Engine& engine, GameObject& parent, const std::string& name, Shape shape, glm::vec4 color,
               glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    return Widget(engine, parent, name, anchor, size, offset).AddComponent<Image>(std::move(shape), color);
}

platform::Label& Text(platform::Engine& engine, GameObject& parent, const std::string& name, const std::string& text,
                      float fontSize, glm::vec4 color, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    auto& label = Widget(engine, parent, name, anchor, size, offset).AddComponent<platform::Label>(text, fontSize);
    label.bold = true;
    label.color = color;
    return label;
}

GameObject& Screen(platform::Engine& engine, GameObject* parent, const std::string& name, int sortingOrder) {
    GameObject& object = engine.CreateObject(name, parent);
    object.AddComponent<platform::Canvas>().sortingOrder = sortingOrder;
    return object;
}

void Veil(platform::Engine& engine, GameObject& screen, float alpha) {
    glm::vec4 color = Darker(kInk, 0.5f);
    color.a = alpha;
    engine.CreateObject("Veil", &screen).AddComponent<platform::Dimmer>().color = color;
}

GameObject& Card(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec2 size,
                 const std::string& title, glm::vec4 ribbon, glm::vec2 offset) {
    GameObject& holder = Widget(engine, parent, name, kCentre, size, offset);
    Picture(engine, holder, "Shadow", Shape::Box(36), Darker(kInk, 0.45f), kCentre, size, {0, -14});
    Image& face = Picture(engine, holder, "Face", Shape::Box(36), kCream, kCentre, size);
    face.raycastTarget = true;  // taps between the buttons stop on the card
    // The ribbon hangs over the card's top edge.
    glm::vec2 band{std::min(size.x - 60, 520.0f), 92};
    Picture(engine, face.gameObject(), "RibbonShadow", Shape::Box(26), Darker(ribbon), {0.5f, 1}, band, {0, -kLip});
    Image& strip = Picture(engine, face.gameObject(), "Ribbon", Shape::Box(26), ribbon, {0.5f, 1}, band);
    Text(engine, strip.gameObject(), "TitleShadow", title, 46, Darker(ribbon, 0.45f), kCentre, band, {2, -3});
    Text(engine, strip.gameObject(), "Title", title, 46, kWhite, kCentre, band);
    return face.gameObject();
}

platform::Button& CaptionButton(platform::Engine& engine, GameObject& parent, const std::string& control,
                                const std::string& caption, glm::vec4 color, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 offset, std::function<void()> onClick) {
    GameObject& holder = Widget(engine, parent, control, anchor, size, offset);
    float corner = std::min(size.y * 0.42f, 40.0f);
    Picture(engine, holder, "Lip", Shape::Box(corner), Darker(color), kCentre, size, {0, -kLip});
    Image& face = Picture(engine, holder, "Face", Shape::Box(corner), color, kCentre, size);
    Shine(engine, face.gameObject(), size, false, color);
    Text(engine, face.gameObject(), "CaptionShadow", caption, size.y * 0.4f, Darker(color, 0.5f), kCentre, size,
         {2, -3});
    Text(engine, face.gameObject(), "Caption", caption, size.y * 0.4f, kWhite, kCentre, size);
    return MakeButton(face.gameObject(), control, std::move(onClick));
}

platform::Button& IconButton(platform::Engine& engine, GameObject& parent, const std::string& control, Icon icon,
                             glm::vec4 color, glm::vec2 anchor, float diameter, glm::vec2 offset,
                             std::function<void()> onClick) {
    glm::vec2 size{diameter, diameter};
    GameObject& holder = Widget(engine, parent, control, anchor, size, offset);
    Picture(engine, holder, "Lip", Shape::Circle(), Darker(color), kCentre, size, {0, -kLip});
    Image& face = Picture(engine, holder, "Face", Shape::Circle(), color, kCentre, size);
    Shine(engine, face.gameObject(), size, true, color);
    DrawIcon(engine, face.gameObject(), icon, diameter * 0.5f);
    return MakeButton(face.gameObject(), control, std::move(onClick));
}

void DrawIcon(platform::Engine& engine, GameObject& parent, Icon icon, float s, glm::vec4 color) {
    glm::vec2 box{s, s};
    auto polygon = [&](const char* name, std::vector<glm::vec2> unitPoints, glm::vec2 offset = {0, 0}) {
        return &Picture(engine, parent, name, Shape::Polygon(Scaled(std::move(unitPoints), s)), color, kCentre, box,
                        offset);
    };
    switch (icon) {
        case Icon::Home:
            polygon("House", {{-0.38f, -0.45f},
                              {0.38f, -0.45f},
                              {0.38f, 0.08f},
                              {0.5f, 0.08f},
                              {0, 0.5f},
                              {-0.5f, 0.08f},
                              {-0.38f, 0.08f}});
            Picture(engine, parent, "Door", Shape::Box(s * 0.05f), kShadow, kCentre, {s * 0.24f, s * 0.36f},
                    {0, -s * 0.27f});
            break;
        case Icon::Replay: {
            Image& arc = Picture(engine, parent, "Arc", Shape::Ring(s * 0.16f), color, kCentre, box * 0.82f);
            arc.fillMethod = platform::ShapeFill::Method::Radial;
            arc.SetFillAmount(0.78f);
            // The arrow head sits where the arc ends, pointing on round the circle.
            float a = 0.78f * glm::two_pi<float>();
            glm::vec2 at{std::sin(a) * 0.33f, std::cos(a) * 0.33f};
            glm::vec2 along{std::cos(a), -std::sin(a)};
            glm::vec2 across{-along.y, along.x};
            polygon("Head", {at + along * 0.28f, at - across * 0.25f, at + across * 0.25f});
            break;
        }
        case Icon::Next:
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
            Picture(engine, parent, "LobeL", Shape::Circle(), color, kCentre, box * 0.56f, {-s * 0.2f, s * 0.12f});
            Picture(engine, parent, "LobeR", Shape::Circle(), color, kCentre, box * 0.56f, {s * 0.2f, s * 0.12f});
            polygon("Tip", {{-0.48f, 0.1f}, {0.48f, 0.1f}, {0, -0.48f}});
            break;
    }
}

GameObject& StarBadge(platform::Engine& engine, GameObject& parent, const std::string& name, glm::vec4 color,
                      glm::vec2 anchor, float size, glm::vec2 offset) {
    GameObject& holder = Widget(engine, parent, name, anchor, {size, size}, offset);
    Picture(engine, holder, "Rim", Shape::Star(5, 0.5f), Darker(color, 0.7f), kCentre, {size, size},
            {0, -size * 0.04f});
    Picture(engine, holder, "Face", Shape::Star(5, 0.5f), color, kCentre, {size * 0.84f, size * 0.84f});
    Picture(engine, holder, "Gleam", Shape::Circle(),
            glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1), 0.45f), color.a), kCentre, {size * 0.12f, size * 0.12f},
            {-size * 0.1f, size * 0.12f});
    return holder;
}

platform::ProgressBar& LoadingScreenLook(platform::Engine& engine, GameObject& screen) {
    // Without a rect of its own, the sky covers the whole canvas, whatever the screen's shape.
    engine.CreateObject("Sky", &screen).AddComponent<Image>(Shape::Gradient(Color::FromBytes(196, 234, 255)), kSky);
    const glm::vec3 hills[] = {{0.1f, -90, 520}, {0.45f, -140, 640}, {0.85f, -110, 560}};
    for (int i = 0; i < 3; ++i) {
        glm::vec3 h = hills[i];
        Picture(engine, screen, "Hill" + std::to_string(i + 1), Shape::Circle(), i % 2 ? Darker(kMint, 0.85f) : kMint,
                {h.x, 0}, {h.z, h.z * 0.55f}, {0, h.y});
    }
    Text(engine, screen, "TitleShadow", "KIPPO ROLL", 104, Darker(kSky, 0.45f), {0.5f, 0.72f}, {1000, 130}, {4, -6});
    Text(engine, screen, "Title", "KIPPO ROLL", 104, kWhite, {0.5f, 0.72f}, {1000, 130});

    // The ball rolls on the spot; its markings show the spin.
    GameObject& ball = Picture(engine, screen, "Ball", Shape::Circle(), kCoral, {0.5f, 0.44f}, {150, 150}).gameObject();
    Picture(engine, ball, "Band", Shape::Box(10), Color::FromBytes(255, 236, 220), kCentre, {150, 26});
    Picture(engine, ball, "Spot", Shape::Circle(), kSun, kCentre, {34, 34}, {0, 44});
    platform::Tween::RotateBy(ball, {0, 0, -360}, {.time = 1.1, .loopType = platform::LoopType::Restart});

    Text(engine, screen, "Caption", "Loading...", 40, kInk, {0.5f, 0.22f}, {600, 60});
    GameObject& holder = Widget(engine, screen, "Bar", {0.5f, 0.14f}, {620, 40});
    auto& bar = holder.AddComponent<platform::ProgressBar>();
    bar.trackColor = glm::vec4(glm::vec3(kInk), 0.3f);
    bar.fillColor = kSun;
    bar.cornerRadius = 20;
    bar.padding = 6;
    return bar;
}

}  // namespace kippo::content::look
