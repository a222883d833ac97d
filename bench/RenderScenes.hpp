/*
 * Fills an engine with a fixed, level-like scene for drawing benchmarks: world shapes first, then
 * a canvas of HUD widgets. World shapes go through one helper that creates the object, places it
 * and hands back its sprite, so the caller can still change layer, tilt or children. Positions
 * come from constants and loop indices, so each build lays the shapes out alike. Stacking rests on
 * the sorting numbers, from the sky at -10 on layer -1 up to the particles at 20 on the default
 * layer.
 */
#pragma once

#include <cmath>
#include <string>

#include "content/MenuLook.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressBar.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::bench {

using platform::Color;
using platform::GameObject;
using platform::Shape;
using platform::ShapeSprite;

// The position is local: with a parent, it is an offset that moves with that parent. The returned
// reference belongs to a component of the new object, so it must not be used once that object is
// destroyed.
inline ShapeSprite& Sprite(platform::Engine& engine, const std::string& name, Shape shape, glm::vec2 at, glm::vec2 size,
                           glm::vec4 color, int order = 0, GameObject* parent = nullptr) {
    GameObject& object = engine.CreateObject(name, parent);
    object.transform().SetLocalPosition({at, 0});
    auto& sprite = object.AddComponent<ShapeSprite>(std::move(shape), size, color);
    sprite.sortingOrder = order;
    return sprite;
}

// Widgets are placed the way the game's menus place theirs.
using content::look::Widget;

// A stretch of level as the game draws it: sky, hills, ground, platforms, a few hundred coins,
// stars and scenery shapes, a ball with a face, donuts, particles, and the in-level HUD.
inline void BuildLevelLikeScene(platform::Engine& engine) {
    engine.CreateObject("Camera").AddComponent<platform::Camera>().viewHeight = 10;
    // The chain above ends in a float assignment and leaves no reference to the object, so it is
    // found again by name.
    engine.Find("Camera")->transform().SetPosition({4, 2, 0});
    auto& sky = Sprite(engine, "Sky", Shape::Gradient(Color::FromBytes(200, 235, 255)), {4, 2}, {40, 12},
                       Color::FromBytes(90, 160, 230), -10);
    // The backdrop benchmarks put their pictures on this same layer at orders -9 to -6, which
    // lands them above the sky's -10 and below the hills. On the default layer the sky would cover
    // them.
    sky.sortingLayer = -1;
    // Centres run from -6 to 21.5 in steps of 5.5, less than the width of 9, so neighbours overlap
    // and leave no gap.
    for (int i = 0; i < 6; ++i) {
        Sprite(engine, "Hill", Shape::Circle(), {-6.0f + 5.5f * static_cast<float>(i), -2.5f}, {9, 6},
               Color::FromBytes(120, 190, 110), -5);
    }
    for (int i = 0; i < 5; ++i) {
        Sprite(engine, "Cloud", Shape::Box(0.5f), {-4.0f + 4.0f * static_cast<float>(i), 5.5f}, {2.4f, 0.9f},
               glm::vec4(1, 1, 1, 0.85f), -4);
    }
    Sprite(engine, "Ground",
           Shape::Polygon({{-12, -4}, {20, -4}, {20, -1.5f}, {10, -1.2f}, {6, -0.6f}, {2, -1.4f}, {-12, -1.0f}}),
           {0, 0}, {1, 1}, Color::FromBytes(150, 100, 60), 0);
    // These are the ground's five upper corners in reverse order. Change both lists together, or
    // the grass leaves the surface.
    Sprite(engine, "Grass", Shape::Line({{-12, -1.0f}, {2, -1.4f}, {6, -0.6f}, {10, -1.2f}, {20, -1.5f}}, 0.15f),
           {0, 0}, {1, 1}, Color::FromBytes(80, 170, 60), 1);
    for (int i = 0; i < 4; ++i) {
        auto& platform = Sprite(engine, "Platform", Shape::Box(0.15f),
                                {1.0f + 3.0f * static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i % 2)},
                                {2.0f, 0.4f}, Color::FromBytes(170, 120, 80), 2);
        platform.transform().SetLocalEulerAngles({0, 0, i % 2 ? 8.0f : -5.0f});
    }
    // Coins in rows and rings of stars: the bulk of a level's sprites.
    for (int i = 0; i < 200; ++i) {
        // Forty columns to a row make five rows of 200 coins. Coin 85 is in column 5, row 2, at x
        // -2.75 and y 3.1. The row division must stay in integers, or the rows would slope.
        float x = -4.5f + 0.35f * static_cast<float>(i % 40);
        float y = 2.2f + 0.45f * static_cast<float>(i / 40);
        Sprite(engine, "Coin", i % 3 ? Shape::Circle() : Shape::Ring(0.06f), {x, y}, {0.26f, 0.26f},
               Color::FromBytes(250, 200, 40), 3);
    }
    for (int i = 0; i < 40; ++i) {
        // 0.157 is about a fortieth of a full turn, so forty stars close the circle. Another count
        // needs another step.
        float a = static_cast<float>(i) * 0.157f;
        Sprite(engine, "Star", Shape::Star(5, 0.45f), {8 + 1.6f * std::cos(a), 2.5f + 1.6f * std::sin(a)}, {0.4f, 0.4f},
               Color::FromBytes(255, 230, 80), 4);
    }
    // The object is kept because the eyes and mouth are its children, placed relative to its
    // centre and one order above it.
    GameObject& ball =
        Sprite(engine, "Ball", Shape::Circle(), {0, 0}, {1, 1}, Color::FromBytes(240, 90, 70), 10).gameObject();
    Sprite(engine, "EyeL", Shape::Circle(), {-0.15f, 0.15f}, {0.22f, 0.28f}, Color::kWhite, 11, &ball);
    Sprite(engine, "EyeR", Shape::Circle(), {0.15f, 0.15f}, {0.22f, 0.28f}, Color::kWhite, 11, &ball);
    Sprite(engine, "Mouth", Shape::Ring(0.05f), {0, -0.12f}, {0.4f, 0.25f}, Color::FromBytes(90, 20, 20), 11, &ball);
    for (int i = 0; i < 3; ++i) {
        GameObject& donut = Sprite(engine, "Donut", Shape::Ring(0.18f), {5.0f + 2.5f * static_cast<float>(i), -0.2f},
                                   {0.9f, 0.9f}, Color::FromBytes(200, 130, 80), 9)
                                .gameObject();
        // Order 10 puts the icing over its own donut at 9.
        Sprite(engine, "Icing", Shape::Ring(0.12f), {0, 0.05f}, {0.85f, 0.8f}, Color::FromBytes(240, 120, 200), 10,
               &donut);
    }
    auto& burst = engine.CreateObject("Sparkles").AddComponent<platform::ParticleBurst>();
    burst.transform().SetPosition({2, 2, 0});
    burst.sortingOrder = 20;
    burst.count = 30;
    burst.startColor = Color::FromBytes(255, 250, 180);
    burst.Play();

    GameObject& hud = engine.CreateObject("Hud");
    hud.AddComponent<platform::Canvas>();
    // Class template deduction turns each literal into a const char*, so the three pairs share one
    // type although the names differ in length.
    for (auto [name, anchor] :
         {std::pair{"Hud/Left", glm::vec2(0.08f, 0.14f)}, std::pair{"Hud/Right", glm::vec2(0.22f, 0.14f)},
          std::pair{"Hud/Jump", glm::vec2(0.9f, 0.14f)}}) {
        GameObject& b = Widget(engine, hud, name, anchor, {140, 140});
        b.AddComponent<platform::Image>(Shape::Circle(), glm::vec4(1, 1, 1, 0.45f));
        b.AddComponent<platform::Button>().SetControlName(name);
        GameObject& caption = Widget(engine, b, std::string(name) + "Text", {0.5f, 0.5f}, {140, 60});
        // The name is a plain pointer, so the std::string in each comparison makes it compare text
        // and not addresses.
        caption
            .AddComponent<platform::Label>(
                name == std::string("Hud/Jump") ? "JUMP" : (name == std::string("Hud/Left") ? "<" : ">"), 40)
            .bold = true;
    }
    GameObject& pause = Widget(engine, hud, "Hud/Pause", {0.96f, 0.92f}, {70, 70});
    pause.AddComponent<platform::Image>(Shape::Box(12), Color::FromBytes(40, 40, 60, 200));
    pause.AddComponent<platform::Button>().SetControlName("Hud/Pause");
    Widget(engine, pause, "Bar1", {0.38f, 0.5f}, {10, 36}).AddComponent<platform::Image>();
    Widget(engine, pause, "Bar2", {0.62f, 0.5f}, {10, 36}).AddComponent<platform::Image>();
    Widget(engine, hud, "Lives", {0.08f, 0.92f}, {200, 50}).AddComponent<platform::Label>("Lives 3", 36);
    Widget(engine, hud, "Coins", {0.5f, 0.92f}, {300, 50}).AddComponent<platform::Label>("1250", 40).color =
        Color::FromBytes(255, 220, 60);
    auto& timer = Widget(engine, hud, "Timer", {0.75f, 0.9f}, {70, 70})
                      .AddComponent<platform::Image>(Shape::Ring(12), Color::kWhite);
    timer.fillMethod = platform::ShapeFill::Method::Radial;
    timer.SetFillAmount(0.65f);
    auto& bar = Widget(engine, hud, "Boss", {0.5f, 0.82f}, {400, 24}).AddComponent<platform::ProgressBar>();
    bar.SetValue(0.4f);
    // Half the bar's height of 24, which makes the ends fully round.
    bar.cornerRadius = 12;
    bar.padding = 4;
}

}  // namespace kippo::bench
