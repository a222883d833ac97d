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

// Over a ball the player does not own yet: the ball greyed out and a padlock.
GameObject& DrawLock(platform::Engine& engine, GameObject& panel) {
    GameObject& mark =
        look::Picture(engine, panel, "Locked", Shape::Circle(), {0.2f, 0.18f, 0.3f, 0.72f}, kCentre, {170, 170})
            .gameObject();
    look::Padlock(engine, mark, look::Centred({0, 0}, {80, 96}));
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
        // The ball as the level and the menus draw it.
        BallPicture(engine, drawing, "Ball", id, look::Centred({0, 0}, {164, 164}));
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
