/*
 * Follows the mouse and each finger from press to release and drives buttons and scroll views with
 * them. Down may take hold of a button and a scroll view at once; the first movement beyond
 * kDragDistance settles it for the scroll view and lets the button go. Up finishes the press or
 * flings the list, and Cancel does neither. Pointers keep handles and the layout is rebuilt when
 * needed, because widgets can vanish or move between events.
 */
#include "platform/input/PointerInput.hpp"

#include <algorithm>

#include "platform/render/Screen.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UiLayout.hpp"

namespace kippo::platform {
namespace {

UiLayout Layout(Engine& engine) {
    return UiLayout::Build(engine, glm::vec2(engine.Service<Screen>().size()));
}

bool Over(const UiLayout& layout, const Button& button, glm::vec2 screen) {
    const UiNode* node = layout.Find(button.gameObject());
    if (!node || !node->frame.Contains(screen)) return false;
    // The clip holds its minimum corner in x, y and its maximum in z, w; the edges count as
    // inside.
    return !node->clip || (screen.x >= node->clip->x && screen.x <= node->clip->z && screen.y >= node->clip->y &&
                           screen.y <= node->clip->w);
}

// A screen-pixel movement as canvas units of the scroll view's parent, where its position lives.
glm::vec2 ToParentUnits(const UiLayout& layout, const ScrollView& scroll, glm::vec2 screenDelta) {
    const UiNode* node = layout.Find(scroll.gameObject());
    if (!node || node->parent < 0) return glm::vec2(0);
    const glm::mat3& m = layout.nodes()[static_cast<size_t>(node->parent)].frame.toScreen;
    // The 2x2 part leaves out the translation, which must not affect a movement. At a scale of 2,
    // 10 pixels become 5 units.
    return glm::inverse(glm::mat2(m)) * screenDelta;
}

// Stops a fling and tells the list how far its content reaches, before the pointer moves it.
void TakeHold(const UiLayout& layout, ScrollView& scroll) {
    const UiNode* node = layout.Find(scroll.gameObject());
    std::optional<glm::vec4> content = layout.ContentBounds(scroll);
    if (node && content) {
        glm::vec2 offset = scroll.clipOffset();
        scroll.SetBounds(*content, glm::vec4(node->frame.rectMin + offset, node->frame.rectMax + offset));
    }
    scroll.StopMoving();
}

}  // namespace

PointerInput::Pointer* PointerInput::Find(Id id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

void PointerInput::Forget(Id id) {
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    engine_.input().SetTouchCount(count());
}

void PointerInput::Down(Id id, glm::vec2 screen) {
    // A second Down for the same id ends the first one as a cancel, so each id has one entry.
    if (Find(id)) Cancel(id);
    if (id != Controls::kMouse) fingersUsed_ = true;
    ++presses_;
    UiLayout layout = Layout(engine_);
    UiLayout::Hit hit = layout.HitTest(screen);
    Pointer pointer{id, screen, screen, {}, {}, false, glm::vec2(0), engine_.time().unscaledTime};
    // A button that refuses the press is not kept, so Up has nothing to release.
    if (hit.button && hit.button->Press(id)) pointer.button = hit.button;
    if (ScrollView* scroll = hit.scroll) {
        TakeHold(layout, *scroll);
        pointer.scroll = scroll;
    }
    pointers_.push_back(pointer);
    engine_.input().SetTouchCount(count());
}

void PointerInput::Move(Id id, glm::vec2 screen) {
    Pointer* pointer = Find(id);
    if (!pointer || (!pointer->button && !pointer->scroll)) return;
    // Measured from the start, so slow movement adds up. Once dragging, a return to the start does
    // not end it.
    if (pointer->scroll && (pointer->dragging || glm::length(screen - pointer->start) > kDragDistance)) {
        Drag(*pointer, screen);
        return;
    }
    // Kept current below the threshold too, so the first drag step covers only the latest movement
    // and the list does not jump.
    pointer->last = screen;
    if (Button* button = pointer->button.Get()) {
        if (!Over(Layout(engine_), *button, screen)) {
            // Forgotten for good: sliding back onto the button does not press it again.
            pointer->button.Reset();
            button->Release(id, false);
        }
    }
}

void PointerInput::Drag(Pointer& pointer, glm::vec2 screen) {
    ScrollView* scroll = pointer.scroll.Get();
    if (!scroll) return;
    if (!pointer.dragging) {
        pointer.dragging = true;
        if (Button* button = pointer.button.Get()) button->Release(pointer.id, false);
        pointer.button.Reset();
    }
    UiLayout layout = Layout(engine_);
    glm::vec2 delta = ToParentUnits(layout, *scroll, screen - pointer.last);
    pointer.last = screen;
    glm::vec2 moved = scroll->Scroll(delta);
    double now = engine_.time().unscaledTime;
    // Moves at the same clock reading still scroll but leave the velocity alone, which avoids
    // dividing by zero. Otherwise 8 units in 0.016 s give 500 per second.
    if (now > pointer.lastTime) {
        pointer.velocity = moved / static_cast<float>(now - pointer.lastTime);
        pointer.lastTime = now;
    }
}

void PointerInput::Up(Id id, glm::vec2 screen) {
    // Handles the final position first, so a release off the button lets go of it before it could
    // count as a press.
    Move(id, screen);
    Pointer* pointer = Find(id);
    if (!pointer) return;
    Handle<Button> button = pointer->button;
    if (pointer->dragging) {
        if (ScrollView* scroll = pointer->scroll.Get()) scroll->Fling(pointer->velocity);
    }
    // Forget destroys the entry, hence the handle copied above. The button is told last, when this
    // pointer is no longer listed.
    Forget(id);
    if (Button* b = button.Get()) b->Release(id, true);
}

void PointerInput::Cancel(Id id) {
    Pointer* pointer = Find(id);
    if (!pointer) return;
    Handle<Button> button = pointer->button;
    Forget(id);
    if (Button* b = button.Get()) b->Release(id, false);
}

void PointerInput::CancelAll() {
    while (!pointers_.empty()) Cancel(pointers_.back().id);
}

void PointerInput::Wheel(glm::vec2 screen, glm::vec2 amount) {
    UiLayout layout = Layout(engine_);
    ScrollView* scroll = layout.HitTest(screen).scroll;
    if (!scroll) return;
    // Stops a running fling and refreshes the bounds first, as for a press. The wheel leaves no
    // pointer entry and starts no fling.
    TakeHold(layout, *scroll);
    scroll->Scroll(amount);
}

}  // namespace kippo::platform
