#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

class Painter;

// Anything the renderer draws: world sprites and particles, and the widgets of a screen canvas.
// Objects under a Canvas are drawn with the canvas, in hierarchy order; all others are drawn
// in the world through the camera, sorted by layer and then order.
class Drawable : public Component {
public:
    // Where the drawable lands this frame.
    struct Frame {
        glm::mat3 toScreen{1};  // from the object's local units to screen pixels (y down)
        glm::vec2 rectMin{0};   // on a canvas: the object's rect in local units
        glm::vec2 rectMax{0};
        glm::vec2 screenSize{0};
        float unitPixels = 1;  // pixels per canvas unit (or per world unit), before the object's own scale
        bool onCanvas = false;

        glm::vec2 rectSize() const { return rectMax - rectMin; }
        glm::vec2 rectCentre() const { return (rectMin + rectMax) * 0.5f; }
        // Whether a screen point falls inside the object's rect.
        bool Contains(glm::vec2 screen) const {
            glm::vec2 local(glm::inverse(toScreen) * glm::vec3(screen, 1));
            return local.x >= rectMin.x && local.x <= rectMax.x && local.y >= rectMin.y && local.y <= rectMax.y;
        }
    };

    int sortingLayer = 0;  // in the world: lower layers are drawn first
    int sortingOrder = 0;  // in the world: within a layer, lower orders first

    virtual void Draw(Painter& painter, const Frame& frame) = 0;
    // On a canvas: whether a pointer at `screen` stops here instead of reaching what lies beneath.
    virtual bool BlocksPointer(const Frame& frame, glm::vec2 screen) const { return false; }
};

}  // namespace kippo::platform
