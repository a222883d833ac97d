#include "content/BallLook.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>
#include <vector>

#include "content/BallTemplates.hpp"
#include "content/HudButtonFit.hpp"
#include "content/KeepUpright.hpp"
#include "content/LevelHud.hpp"
#include "content/MenuLook.hpp"
#include "content/PowerButtonCharge.hpp"
#include "content/WorldSprite.hpp"
#include "game/balls/ZoBallInterface.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::content {
namespace {

using look::Rgb;
using platform::GameObject;
using platform::Shape;

// Drawn over the ground and the level's things; the markings over the body, the face over both.
constexpr int kBodyOrder = 10;
constexpr int kMarkingOrder = 11;
constexpr int kFaceOrder = 12;

const glm::vec4 kInk = look::kInk;
const glm::vec4 kEyeWhite = Rgb(255, 255, 255);
const glm::vec4 kMouth = Rgb(122, 28, 52);
const glm::vec4 kTongue = Rgb(255, 128, 150);
const glm::vec4 kTear = Rgb(120, 200, 255);

const BallPalette kColors[] = {
    {"Kippo", Rgb(255, 110, 97), Rgb(204, 70, 66), Rgb(255, 226, 196)},
    {"Dodido", Rgb(158, 156, 172), Rgb(104, 102, 120), Rgb(118, 116, 134)},
    {"Flash", Rgb(255, 204, 51), Rgb(224, 146, 24), Rgb(255, 130, 40)},
    {"Piranha", Rgb(76, 201, 124), Rgb(38, 140, 84), Rgb(232, 255, 240)},
    {"Aqua", Rgb(64, 160, 235), Rgb(30, 104, 180), Rgb(190, 232, 255)},
};

// One shape of a ball's drawing, in units of the ball's diameter: the level draws these as world
// sprites on a ball one metre across, the menus as pictures of their own size.
struct Mark {
    Shape shape;
    glm::vec2 size;
    glm::vec4 color;
    glm::vec2 at;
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

// A line's points are its shape's own, so they are scaled here, not by the mark's size.
Mark LineMark(std::vector<glm::vec2> points, float diameter, float width = 0.055f, glm::vec4 color = kInk) {
    for (glm::vec2& p : points) p *= diameter;
    return {Shape::Line(std::move(points), width * diameter), {1, 1}, color, {0, 0}};
}

// The rim, the body and three spots round the rim: the spots turn with the body, so the roll
// shows even where the ground is flat.
std::vector<Mark> BodyMarks(const BallPalette& colors) {
    std::vector<Mark> marks{{Shape::Circle(), {1, 1}, colors.rim, {0, 0}},
                            {Shape::Circle(), glm::vec2(0.9f), colors.body, {0, 0}}};
    for (int i = 0; i < 3; ++i) {
        float a = glm::radians(90.0f + 120.0f * static_cast<float>(i));
        marks.push_back({Shape::Circle(), glm::vec2(0.15f), colors.spots, 0.34f * glm::vec2(std::cos(a), std::sin(a))});
    }
    return marks;
}

// Open eyes, the pupils a little forward (the way the ball mostly rolls); `look` moves them.
void AddEyes(std::vector<Mark>& marks, float grow = 1, glm::vec2 look = {0.02f, -0.01f}) {
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 at{side * 0.14f, 0.08f};
        marks.push_back({Shape::Circle(), glm::vec2(0.19f, 0.25f) * grow, kEyeWhite, at});
        marks.push_back({Shape::Circle(), glm::vec2(0.1f, 0.13f) * (grow > 1 ? 0.8f : 1.0f), kInk, at + look * grow});
    }
}

// The face at rest: the one the menus show too.
std::vector<Mark> SmileMarks(float diameter) {
    std::vector<Mark> marks;
    AddEyes(marks);
    marks.push_back(LineMark(Arc({0, -0.04f}, {0.17f, 0.16f}, 200, 340), diameter));
    return marks;
}

// Looking down, a frown and a tear.
std::vector<Mark> SadMarks(float diameter) {
    std::vector<Mark> marks;
    AddEyes(marks, 1, {0, -0.04f});
    marks.push_back(LineMark(Arc({0, -0.27f}, {0.15f, 0.11f}, 30, 150), diameter));
    marks.push_back({Shape::Circle(), {0.08f, 0.12f}, kTear, {0.22f, -0.05f}});
    return marks;
}

void AddSprites(GameObject& object, std::vector<Mark> marks, int order) {
    for (Mark& m : marks) AddSprite(object, std::move(m.shape), m.size, m.color, m.at, order);
}

void DrawFaces(game::ZoBallInterface& ball) {
    if (GameObject* face = ball.smile.Get()) AddSprites(*face, SmileMarks(1), kFaceOrder);
    if (GameObject* face = ball.bigSmile.Get()) {
        // Eyes shut with joy and a wide open mouth.
        std::vector<Mark> marks;
        for (float side : {-1.0f, 1.0f}) marks.push_back(LineMark(Arc({side * 0.14f, 0.04f}, {0.08f, 0.08f}, 20, 160, 6), 1, 0.06f));
        marks.push_back({Shape::Polygon(Arc({0, -0.06f}, {0.21f, 0.2f}, 180, 360, 10)), {1, 1}, kMouth, {0, 0}});
        marks.push_back({Shape::Circle(), {0.16f, 0.09f}, kTongue, {0, -0.19f}});
        AddSprites(*face, std::move(marks), kFaceOrder);
    }
    if (GameObject* face = ball.sad.Get()) AddSprites(*face, SadMarks(1), kFaceOrder);
    if (GameObject* face = ball.surprise.Get()) {
        std::vector<Mark> marks;
        AddEyes(marks, 1.25f, {0, 0});
        marks.push_back({Shape::Ring(0.045f), {0.15f, 0.19f}, kInk, {0, -0.18f}});
        AddSprites(*face, std::move(marks), kFaceOrder);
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

const BallPalette& BallPaletteOf(int ballId) {
    constexpr int kCount = static_cast<int>(std::size(kColors));
    return kColors[ballId >= 0 && ballId < kCount ? ballId : 0];
}

void DrawBall(game::ZoBallInterface& ball, std::string_view name) {
    std::vector<Mark> body = BodyMarks(BallPaletteOf(name));
    GameObject& root = ball.gameObject();
    float diameter = 2 * kBallRadius;
    for (size_t i = 0; i < body.size(); ++i) {
        Mark& m = body[i];
        AddSprite(root, std::move(m.shape), m.size * diameter, m.color, m.at * diameter,
                  i < 2 ? kBodyOrder : kMarkingOrder);
    }
    DrawFaces(ball);
}

GameObject& BallPicture(platform::Engine& engine, GameObject& parent, const std::string& name, int ballId,
                        look::Place place, BallFace expression) {
    float d = std::min(place.size.x, place.size.y);
    const BallPalette& colors = BallPaletteOf(ballId);
    // The body carries the picture (the roster fades it), so the rim goes over its edge as a ring
    // the width the level's rim shows.
    GameObject& ball = look::Picture(engine, parent, name, place, Shape::Circle(), colors.body).gameObject();
    look::Picture(engine, ball, "Rim", look::Centred({0, 0}, glm::vec2(d)), Shape::Ring(d * 0.05f), colors.rim);
    std::vector<Mark> marks = BodyMarks(colors);
    std::vector<Mark> face = expression == BallFace::Sad ? SadMarks(d) : SmileMarks(d);
    marks.erase(marks.begin(), marks.begin() + 2);
    marks.insert(marks.end(), std::make_move_iterator(face.begin()), std::make_move_iterator(face.end()));
    for (Mark& m : marks)
        look::Picture(engine, ball, "Mark", look::Centred(m.at * d, m.size * d), std::move(m.shape), m.color);
    return ball;
}

void DrawPowerUpMenu(GameObject& menu, std::function<void()> specialMove, double coolDown) {
    menu.AddComponent<platform::Canvas>().sortingOrder = kPowerButtonCanvasOrder;
    constexpr glm::vec2 kThumbs{-350, 112};
    constexpr float kDiameter = 150;
    platform::Engine& engine = menu.engine();
    platform::Button& button = look::IconButton(engine, menu, kPowerUpControl, look::Icon::Bolt, look::kGrape, {1, 0},
                                                kDiameter, kThumbs, nullptr);
    // The cool-down shows on the face: a dark wedge of the time left, a gold ring of the power back.
    GameObject& face = button.target->gameObject();
    auto& charge = menu.AddComponent<PowerButtonCharge>();
    charge.coolDown = coolDown;
    charge.face = face;
    charge.ring = look::Picture(engine, face, "Charge", Shape::Ring(9), look::kSun, {0.5f, 0.5f},
                                glm::vec2(kDiameter + 22), {0, 0});
    charge.shade = look::Picture(engine, face, "Shade", Shape::Circle(), glm::vec4(glm::vec3(look::kInk), 0.55f),
                                 {0.5f, 0.5f}, glm::vec2(kDiameter), {0, 0});
    for (platform::Image* picture : {charge.ring.Get(), charge.shade.Get()}) {
        picture->fillMethod = platform::ShapeFill::Method::Radial;
        picture->gameObject().SetActive(false);
    }
    button.onPress = [&charge, move = std::move(specialMove)] { charge.Press(move); };
    // Beside the jump button, as it shrinks on a desktop screen.
    menu.AddComponent<HudButtonFit>().Add(button.gameObject(), kThumbs, {-232, 86}, 0.72f);
}

}  // namespace kippo::content
