#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <vector>

#include "platform/input/Controls.hpp"
#include "platform/scene/EngineService.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class Button;
class Engine;
class ScrollView;

// Fingers and the mouse on the screen canvases. Each pointer presses the topmost active,
// interactable button under it and holds it until it lifts (a click) or slides off it (no
// click); several fingers hold several buttons at once (left held while jump is tapped). A
// pointer that starts on a scroll view and moves far enough drags the list instead, letting go
// of any button it was on. Coordinates are screen pixels, y down.
class PointerInput : public EngineService {
public:
    using Id = Controls::Holder;  // Controls::Finger(slot) or Controls::kMouse

    static constexpr float kDragDistance = 12;  // pixels before a press turns into a drag

    explicit PointerInput(Engine& engine) : engine_(engine) {}

    void Down(Id id, glm::vec2 screen);
    void Move(Id id, glm::vec2 screen);
    void Up(Id id, glm::vec2 screen);
    // The pointer goes away without a click (a cancelled touch, the window losing focus).
    void Cancel(Id id);
    void CancelAll();
    // The mouse wheel scrolls the list under the point; `amount` in canvas units.
    void Wheel(glm::vec2 screen, glm::vec2 amount);

    int count() const { return static_cast<int>(pointers_.size()); }
    // A finger has touched the screen in this run: the player plays by touch.
    bool fingersUsed() const { return fingersUsed_; }
    // Counts every finger or mouse press made on the screen.
    std::uint64_t presses() const { return presses_; }

private:
    struct Pointer {
        Id id;
        glm::vec2 start;
        glm::vec2 last;
        Handle<Button> button;
        Handle<ScrollView> scroll;
        bool dragging = false;
        glm::vec2 velocity{0};  // canvas units per second, for the fling when a drag ends
        double lastTime = 0;
    };
    Pointer* Find(Id id);
    void Forget(Id id);
    void Drag(Pointer& pointer, glm::vec2 screen);

    Engine& engine_;
    std::vector<Pointer> pointers_;
    bool fingersUsed_ = false;
    std::uint64_t presses_ = 0;
};

}  // namespace kippo::platform
