#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.hpp"

namespace kippo::platform {

void ScrollView::SetBounds(glm::vec4 content, glm::vec4 window) {
    // The window may travel over the content; content smaller than the window stays pinned to
    // its left or top edge.
    glm::vec4 limits;
    for (int axis = 0; axis < 2; ++axis) {
        float lo = content[axis] - window[axis];
        float hi = content[axis + 2] - window[axis + 2];
        if (hi < lo) lo = hi = axis == 0 ? lo : hi;
        limits[axis] = lo;
        limits[axis + 2] = hi;
    }
    limits_ = limits;
}

glm::vec2 ScrollView::Scroll(glm::vec2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    glm::vec2 clip = clipOffset_ - delta;
    if (limits_) clip = glm::clamp(clip, glm::vec2(limits_->x, limits_->y), glm::vec2(limits_->z, limits_->w));
    glm::vec2 moved = clipOffset_ - clip;
    clipOffset_ = clip;
    if (moved != glm::vec2(0)) transform().SetLocalPosition(transform().localPosition() + glm::vec3(moved, 0));
    return moved;
}

void ScrollView::Update() {
    if (!moving()) return;
    auto dt = static_cast<float>(engine().time().unscaledDeltaTime);
    glm::vec2 wanted = velocity_ * dt;
    glm::vec2 moved = Scroll(wanted);
    // A fling that hits the end of the content stops there.
    if (std::abs(moved.x) < std::abs(wanted.x) * 0.5f) velocity_.x = 0;
    if (std::abs(moved.y) < std::abs(wanted.y) * 0.5f) velocity_.y = 0;
    velocity_ *= std::exp(-deceleration * dt);
    if (glm::length(velocity_) < 5) velocity_ = glm::vec2(0);
}

}  // namespace kippo::platform
