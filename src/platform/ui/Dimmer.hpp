#pragma once

#include <glm/glm.hpp>

#include "platform/render/Drawable.hpp"
#include "platform/render/Painter.hpp"

namespace kippo::platform {

// The translucent veil behind an open popup: it covers the whole screen, whatever its parent,
// and keeps pointers from the widgets beneath it. Popups drawn after it stay usable.
class Dimmer : public Drawable {
public:
    glm::vec4 color{0, 0, 0, 0.6f};

    void Draw(Painter& painter, const Frame& frame) override {
        painter.FillRect(glm::vec4(0, 0, frame.screenSize.x, frame.screenSize.y), color);
    }
    bool BlocksPointer(const Frame&, glm::vec2) const override { return true; }
};

}  // namespace kippo::platform
