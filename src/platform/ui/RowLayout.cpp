/*
 * Places the shown children in two passes: the first measures the whole row, the second walks it
 * from its left end.
 */
#include "platform/ui/RowLayout.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/UiRect.hpp"

namespace kippo::platform {

void RowLayout::Arrange() {
    std::vector<std::pair<Transform*, const UiRect*>>& shown = shown_;
    shown.clear();
    float width = 0;
    for (Transform* child : transform().children()) {
        const UiRect* rect = child->gameObject().GetComponent<UiRect>();
        if (!rect || !child->gameObject().activeSelf()) continue;
        width += (shown.empty() ? 0 : gap) + rect->size.x;
        shown.emplace_back(child, rect);
    }
    // Widths 100 and 60 with a gap of 30 make 190, so the children's left edges land at -95 and
    // 35.
    float left = -width / 2;
    for (auto [child, rect] : shown) {
        // The local position is where the child's pivot sits.
        glm::vec3 at = child->localPosition();
        float x = left + rect->pivot.x * rect->size.x;
        // Written only on a change, as each set would mark the child as moved.
        if (at.x != x) child->SetLocalPosition({x, at.y, at.z});
        left += rect->size.x + gap;
    }
}

}  // namespace kippo::platform
