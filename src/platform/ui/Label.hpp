#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/render/Drawable.hpp"
#include "platform/render/TextCache.hpp"

namespace kippo::platform {

// A line (or a few lines) of text in the widget's rect, centred vertically.
class Label : public Drawable {
public:
    using Align = TextStyle::Align;

    Label() = default;
    explicit Label(std::string text, float fontSize = 32) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize = 32;  // canvas units
    bool bold = false;
    glm::vec4 color{1, 1, 1, 1};
    Align align = Align::Center;
    bool wrap = false;  // break lines at the rect's width

    void Draw(Painter& painter, const Frame& frame) override;
};

}  // namespace kippo::platform
