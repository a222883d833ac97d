#include "content/BallRowLook.hpp"

#include <SDL.h>

#include <string>

#include "content/BallLook.hpp"
#include "content/MenuLook.hpp"
#include "game/balls/DummyIntValue.hpp"
#include "game/balls/ZoHudBallPanel.hpp"
#include "game/balls/ZoHudBallSelection.hpp"
#include "game/core/GameShape.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace kippo::content {
namespace {

using platform::GameObject;
using platform::Shape;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// A panel is this size and shown at half (selected) or 0.4 of it: even the small ones stay a
// thumb's width. Its pictures are drawn for a 200-unit panel and scaled to it.
constexpr float kPanelSize = 240;
constexpr float kDrawnSize = 200;
constexpr float kSlotSpacing = 132;
constexpr int kPanels = game::GameShape::kBallCount;

std::string PanelControl(int ballId) {
    return "Hud/Ball" + std::to_string(ballId);
}

// The ball's face on its panel: rim, body, spots and two eyes, in the character's colours.
void DrawPanelBall(platform::Engine& engine, GameObject& panel, std::string_view ball) {
    const BallPalette& colors = BallPaletteOf(ball);
    look::Picture(engine, panel, "Rim", Shape::Circle(), colors.rim, kCentre, {164, 164});
    GameObject& body =
        look::Picture(engine, panel, "Body", Shape::Circle(), colors.body, kCentre, {146, 146}).gameObject();
    for (glm::vec2 at : {glm::vec2{-40, 38}, glm::vec2{44, 30}, glm::vec2{0, -50}})
        look::Picture(engine, body, "Spot", Shape::Circle(), colors.spots, kCentre, {26, 26}, at);
    for (float side : {-1.0f, 1.0f}) {
        look::Picture(engine, body, "Eye", Shape::Circle(), look::kWhite, kCentre, {30, 40}, {side * 22, 10});
        look::Picture(engine, body, "Pupil", Shape::Circle(), look::kInk, kCentre, {15, 21}, {side * 22 + 3, 8});
    }
}

// Over a ball the player does not own yet: the ball greyed out and a padlock.
GameObject& DrawLock(platform::Engine& engine, GameObject& panel) {
    GameObject& mark =
        look::Picture(engine, panel, "Locked", Shape::Circle(), {0.2f, 0.18f, 0.3f, 0.72f}, kCentre, {170, 170})
            .gameObject();
    look::Picture(engine, mark, "Shackle", Shape::Ring(12), look::kSun, kCentre, {64, 70}, {0, 22});
    look::Picture(engine, mark, "Lock", Shape::Box(10), look::kSun, kCentre, {86, 64}, {0, -16});
    look::Picture(engine, mark, "Keyhole", Shape::Circle(), look::kInk, kCentre, {16, 16}, {0, -12});
    return mark;
}

// A control with no picture that taps the next or previous owned ball while the row is shown.
void StepControl(platform::Engine& engine, game::ZoHudBallSelection& row, const char* name, int direction) {
    auto& controls = engine.Service<platform::Controls>();
    controls.Register(name, row, [&row, &controls, name, direction](bool pressed, platform::Controls::Holder) {
        if (!row.isActiveAndEnabled()) return !pressed;
        controls.NoteChange(name, pressed);
        if (pressed) row.CycleBall(direction);
        return true;
    });
}

}  // namespace

GameObject& BuildBallRow(platform::Engine& engine, GameObject& hudScreen) {
    GameObject& rowObject =
        look::Widget(engine, hudScreen, "BallRow", {0.5f, 1}, {kSlotSpacing * kPanels, 130}, {0, -78});
    auto& row = rowObject.AddComponent<game::ZoHudBallSelection>();
    for (int id = 0; id < kPanels; ++id) {
        float x = kSlotSpacing * (static_cast<float>(id) - 2);
        GameObject& panel =
            look::Widget(engine, rowObject, PanelControl(id), kCentre, {kPanelSize, kPanelSize}, {x, 0});
        panel.transform().SetLocalScale(glm::vec3(id == 0 ? 0.5f : 0.4f));
        panel.AddComponent<platform::Image>(Shape::Circle(), look::kWhite);  // the button tints it
        GameObject& drawing = look::Widget(engine, panel, "Drawing", kCentre, {kDrawnSize, kDrawnSize});
        drawing.transform().SetLocalScale(glm::vec3(kPanelSize / kDrawnSize));
        DrawPanelBall(engine, drawing, game::DataCentre::Balls[id]);
        GameObject& lock = DrawLock(engine, drawing);
        auto& button = panel.AddComponent<platform::Button>();
        button.SetControlName(PanelControl(id));
        button.onPress = [&row, id] { row.SelectNewBall(id); };
        panel.AddComponent<game::DummyIntValue>().value = id;
        auto& hud = panel.AddComponent<game::ZoHudBallPanel>();
        hud.lockedMark = &lock;
        row.TotalBalls.emplace_back(hud);
    }
    StepControl(engine, row, "Hud/BallNext", 1);
    StepControl(engine, row, "Hud/BallPrevious", -1);
    return rowObject;
}

void BindBallRowKeys(platform::Engine& engine) {
    auto& bindings = engine.Service<platform::InputBindings>();
    const SDL_Keycode keys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5};
    static_assert(std::size(keys) == kPanels, "a number key for every ball");
    for (int id = 0; id < kPanels; ++id) bindings.BindKey(keys[id], PanelControl(id));
    bindings.BindPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Hud/BallNext");
    bindings.BindPadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Hud/BallPrevious");
}

}  // namespace kippo::content
