#include "content/BallLook.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/BallTemplates.hpp"
#include "content/KeepUpright.hpp"
#include "content/LevelHud.hpp"
#include "content/MenuLook.hpp"
#include "content/WorldSprite.hpp"
#include "game/balls/ZoBallInterface.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"

namespace kippo::content {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Shape;

// Drawn over the ground and the level's things; the markings over the body, the face over both.
constexpr int kBodyOrder = 10;
constexpr int kMarkingOrder = 11;
constexpr int kFaceOrder = 12;

const glm::vec4 kInk = look::kInk;
const glm::vec4 kEyeWhite = Color::FromBytes(255, 255, 255);
const glm::vec4 kMouth = Color::FromBytes(122, 28, 52);
const glm::vec4 kTongue = Color::FromBytes(255, 128, 150);
const glm::vec4 kTear = Color::FromBytes(120, 200, 255);

const BallPalette kColors[] = {
    {"Kippo", Color::FromBytes(255, 110, 97), Color::FromBytes(204, 70, 66), Color::FromBytes(255, 226, 196)},
    {"Dodido", Color::FromBytes(158, 156, 172), Color::FromBytes(104, 102, 120), Color::FromBytes(118, 116, 134)},
    {"Flash", Color::FromBytes(255, 204, 51), Color::FromBytes(224, 146, 24), Color::FromBytes(255, 130, 40)},
    {"Piranha", Color::FromBytes(76, 201, 124), Color::FromBytes(38, 140, 84), Color::FromBytes(232, 255, 240)},
    {"Aqua", Color::FromBytes(64, 160, 235), Color::FromBytes(30, 104, 180), Color::FromBytes(190, 232, 255)},
};


// Points along a circle's arc, angles in degrees counter-clockwise from +x.
std::vector<glm::vec2> Arc(glm::vec2 centre, glm::vec2 radius, float from, float to, int pieces = 8) {
    std::vector<glm::vec2> points;
    for (int i = 0; i <= pieces; ++i) {
        float a = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces));
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

void Line(GameObject& face, std::vector<glm::vec2> points, float width = 0.055f, glm::vec4 color = kInk) {
    AddSprite(face, Shape::Line(std::move(points), width), {1, 1}, color, {0, 0}, kFaceOrder);
}

// Open eyes, the pupils a little forward (the way the ball mostly rolls); `look` moves them.
void Eyes(GameObject& face, float grow = 1, glm::vec2 look = {0.02f, -0.01f}) {
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 at{side * 0.14f, 0.08f};
        AddSprite(face, Shape::Circle(), glm::vec2(0.19f, 0.25f) * grow, kEyeWhite, at, kFaceOrder);
        AddSprite(face, Shape::Circle(), glm::vec2(0.1f, 0.13f) * (grow > 1 ? 0.8f : 1.0f), kInk, at + look * grow,
                  kFaceOrder);
    }
}

void DrawFaces(game::ZoBallInterface& ball) {
    if (GameObject* face = ball.smile.Get()) {
        Eyes(*face);
        Line(*face, Arc({0, -0.04f}, {0.17f, 0.16f}, 200, 340));
    }
    if (GameObject* face = ball.bigSmile.Get()) {
        // Eyes shut with joy and a wide open mouth.
        for (float side : {-1.0f, 1.0f}) Line(*face, Arc({side * 0.14f, 0.04f}, {0.08f, 0.08f}, 20, 160, 6), 0.06f);
        std::vector<glm::vec2> mouth = Arc({0, -0.06f}, {0.21f, 0.2f}, 180, 360, 10);
        AddSprite(*face, Shape::Polygon(mouth), {1, 1}, kMouth, {0, 0}, kFaceOrder);
        AddSprite(*face, Shape::Circle(), {0.16f, 0.09f}, kTongue, {0, -0.19f}, kFaceOrder);
    }
    if (GameObject* face = ball.sad.Get()) {
        Eyes(*face, 1, {0, -0.04f});
        Line(*face, Arc({0, -0.27f}, {0.15f, 0.11f}, 30, 150));
        AddSprite(*face, Shape::Circle(), {0.08f, 0.12f}, kTear, {0.22f, -0.05f}, kFaceOrder);
    }
    if (GameObject* face = ball.surprise.Get()) {
        Eyes(*face, 1.25f, {0, 0});
        AddSprite(*face, Shape::Ring(0.045f), {0.15f, 0.19f}, kInk, {0, -0.18f}, kFaceOrder);
    }
    for (const auto* face : {&ball.smile, &ball.bigSmile, &ball.sad, &ball.surprise}) {
        if (GameObject* object = face->Get()) object->AddComponent<KeepUpright>();
    }
}

}  // namespace

const BallPalette& BallPaletteOf(std::string_view name) {
    for (const BallPalette& c : kColors) {
        if (c.name == name) return c;
    }
    return kColors[0];
}

void DrawBall(game::ZoBallInterface& ball, std::string_view name) {
    const BallPalette& colors = BallPaletteOf(name);
    GameObject& root = ball.gameObject();
    float diameter = 2 * kBallRadius;
    AddSprite(root, Shape::Circle(), {diameter, diameter}, colors.rim, {0, 0}, kBodyOrder);
    AddSprite(root, Shape::Circle(), glm::vec2(diameter * 0.9f), colors.body, {0, 0}, kBodyOrder);
    // Three spots round the rim turn with the body: the roll shows even where the ground is flat.
    for (int i = 0; i < 3; ++i) {
        float a = glm::radians(90.0f + 120.0f * static_cast<float>(i));
        glm::vec2 at = 0.34f * diameter * glm::vec2(std::cos(a), std::sin(a));
        AddSprite(root, Shape::Circle(), glm::vec2(0.15f * diameter), colors.spots, at, kMarkingOrder);
    }
    DrawFaces(ball);
}

void DrawPowerUpMenu(GameObject& menu, std::function<void()> specialMove) {
    menu.AddComponent<platform::Canvas>().sortingOrder = kPowerButtonCanvasOrder;
    platform::Button& button = look::IconButton(menu.engine(), menu, kPowerUpControl, look::Icon::Bolt, look::kGrape,
                                                {1, 0}, 150, {-350, 112}, nullptr);
    button.onPress = std::move(specialMove);
}

}  // namespace kippo::content
