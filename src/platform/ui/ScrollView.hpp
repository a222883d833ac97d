#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

// A scrolling list: its children are the content, seen through a window (its rect shifted by
// the clip offset). Scrolling moves the object, and with it the content, while the clip offset
// moves back by as much, so the window stays where it is on screen. Code that puts the list back
// to its start sets both, as a drag would. Pictures on the scroll view's own object move with
// the content: the window's frame or backdrop belongs on its parent.
class ScrollView : public Component {
public:
    bool horizontal = false;
    bool vertical = true;
    float deceleration = 5;  // a fling loses this share of its speed per second, roughly

    glm::vec2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(glm::vec2 offset) { clipOffset_ = offset; }

    // Scrolls the content by `delta` canvas units along the enabled axes, no farther than the
    // content reaches once the bounds are known. Returns how far it went.
    glm::vec2 Scroll(glm::vec2 delta);
    // The content's extent and the window's rect, both in the scroll view's units (x0, y0, x1,
    // y1); the pointer layer sets them from the layout when a drag starts.
    void SetBounds(glm::vec4 content, glm::vec4 window);
    void Fling(glm::vec2 velocity) { velocity_ = velocity; }
    // Stops a fling at once.
    void StopMoving() { velocity_ = glm::vec2(0); }
    bool moving() const { return velocity_ != glm::vec2(0); }

protected:
    void Update() override;
    void OnDisable() override { StopMoving(); }

private:
    glm::vec2 clipOffset_{0, 0};
    glm::vec2 velocity_{0, 0};
    std::optional<glm::vec4> limits_;  // of the clip offset: min x, min y, max x, max y
};

}  // namespace kippo::platform
