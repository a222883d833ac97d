#pragma once

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/render/Drawable.hpp"
#include "platform/render/Shape.hpp"

namespace kippo::platform {

// A widget's picture: a shape filling the widget's rect, in a colour, shown up to a fill amount
// (a countdown ring, a stat bar).
class Image : public Drawable {
public:
    Image() = default;
    Image(Shape shape, glm::vec4 color) : shape(std::move(shape)), color(color) {}

    Shape shape;
    glm::vec4 color{1, 1, 1, 1};  // a button on the same object sets this from its own colours
    ShapeFill::Method fillMethod = ShapeFill::Method::Horizontal;
    bool raycastTarget = false;  // pointers stop here (the panel of a popup) instead of passing through

    float fillAmount() const { return fillAmount_; }
    // Kept within 0 to 1, so a countdown can add to it every frame.
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

    void Draw(Painter& painter, const Frame& frame) override;
    bool BlocksPointer(const Frame& frame, glm::vec2 screen) const override {
        return raycastTarget && frame.Contains(screen);
    }

private:
    float fillAmount_ = 1;
};

}  // namespace kippo::platform
