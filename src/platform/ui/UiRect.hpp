#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

// Where a widget sits on its parent's rect, in canvas units (y up). The object's local position
// is its offset from the anchor point, so code that moves a widget moves its transform; local
// rotation (about z) and scale turn and grow it about its pivot. An object under a canvas
// without a UiRect covers its parent's rect exactly (a plain group).
class UiRect : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};  // point of the parent's rect: (0, 0) bottom-left, (1, 1) top-right
    glm::vec2 pivot{0.5f, 0.5f};   // point of this rect that sits on the anchor
    glm::vec2 size{100, 100};
    bool stretch = false;  // cover the parent's rect, grown by `size` (negative values shrink it)
};

}  // namespace kippo::platform
