#include "platform/ui/Label.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter.hpp"

namespace kippo::platform {

void Label::Draw(Painter& painter, const Frame& frame) {
    if (text.empty() || color.a <= 0) return;
    // The text is rendered at the canvas's scale only; the object's own scale stretches the
    // picture, so a growing card does not render its caption at every size on the way.
    float unit = frame.unitPixels;
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * unit)));
    style.bold = bold;
    style.align = align;
    if (wrap) style.wrapWidth = std::max(1, static_cast<int>(frame.rectSize().x * unit));
    const TextCache::Text* picture = painter.text().Get(text, style);
    if (!picture) return;
    glm::vec2 size = glm::vec2(picture->size) / unit;
    glm::vec2 centre = frame.rectCentre();
    float left = align == Align::Left    ? frame.rectMin.x
                 : align == Align::Right ? frame.rectMax.x - size.x
                                         : centre.x - size.x * 0.5f;
    float top = centre.y + size.y * 0.5f;
    auto at = [&](float x, float y) { return glm::vec2(frame.toScreen * glm::vec3(x, y, 1)); };
    painter.DrawTexture(
        picture->texture,
        {at(left, top), at(left + size.x, top), at(left + size.x, top - size.y), at(left, top - size.y)}, color);
}

}  // namespace kippo::platform
