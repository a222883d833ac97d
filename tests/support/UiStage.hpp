/*
 * Sets up a game session whose engine gets a single canvas, lets tests hang widgets on it and
 * tells where they land on the screen. A button is built as a widget first, then given its picture
 * and control name. The box and centre queries build the layout anew on each call, so they show
 * changes made since the last one. The constructor switches the log's echo to stderr off and the
 * destructor switches it on.
 */
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "GameSession.hpp"
#include "platform/input/Controls.hpp"
#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::testing {

// A headless engine with one screen canvas, for widget and input tests. Widgets are placed in
// canvas units (1280x720 reference, y up from the bottom-left corner).
class UiStage {
public:
    explicit UiStage(glm::ivec2 screen = {1280, 720}) {
        platform::Log::SetEchoToStderr(false);
        engine.Service<platform::Screen>().SetSize(screen);
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }
    ~UiStage() { platform::Log::SetEchoToStderr(true); }

    platform::GameObject& AddWidget(std::string name, glm::vec2 anchor, glm::vec2 size,
                                    platform::GameObject* parent = nullptr, glm::vec2 pivot = {0.5f, 0.5f}) {
        // Without a parent the widget hangs directly on the canvas.
        platform::GameObject& object = engine.CreateObject(std::move(name), parent ? parent : canvas);
        auto& rect = object.AddComponent<platform::UiRect>();
        rect.anchor = anchor;
        rect.pivot = pivot;
        rect.size = size;
        return object;
    }

    // A button with a white picture, registered in Controls as `control`.
    platform::Button& AddButton(const std::string& control, glm::vec2 anchor, glm::vec2 size,
                                platform::GameObject* parent = nullptr) {
        platform::GameObject& object = AddWidget(control, anchor, size, parent);
        object.AddComponent<platform::Image>();
        auto& button = object.AddComponent<platform::Button>();
        button.SetControlName(control);
        return button;
    }

    glm::vec2 screen() const { return glm::vec2(engine.FindService<platform::Screen>()->size()); }
    platform::UiLayout Layout() { return platform::UiLayout::Build(engine, screen()); }

    // The screen box (x0, y0, x1, y1) of an object's rect.
    glm::vec4 ScreenBox(const platform::GameObject& object) {
        platform::UiLayout layout = Layout();
        const platform::UiNode* node = layout.Find(object);
        // An object with no node in the layout gives -1 in all four fields, so ScreenCentre
        // returns (-1, -1) for it.
        if (!node) return glm::vec4(-1);
        // The third coordinate, 1, makes the matrix's translation apply to the corner.
        glm::vec2 a(node->frame.toScreen * glm::vec3(node->frame.rectMin, 1));
        glm::vec2 b(node->frame.toScreen * glm::vec3(node->frame.rectMax, 1));
        // The transform may flip an axis: corners (100, 300) and (200, 250) give the box (100,
        // 250, 200, 300).
        return {glm::min(a, b), glm::max(a, b)};
    }
    glm::vec2 ScreenCentre(const platform::GameObject& object) {
        glm::vec4 box = ScreenBox(object);
        return {(box.x + box.z) * 0.5f, (box.y + box.w) * 0.5f};
    }

    // Declared first because engine refers into it; log is built after the session and destroyed
    // before it.
    app::GameSession session;
    platform::Engine& engine = session.engine();
    platform::LogCapture log;
    platform::GameObject* canvas = nullptr;
};

}  // namespace kippo::testing
