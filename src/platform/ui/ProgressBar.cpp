/*
 * Draws the track and then the fill over it, both about the rect's centre.
 */
#include "platform/ui/ProgressBar.hpp"

#include <algorithm>

#include "platform/render/Painter.hpp"

namespace kippo::platform {

void ProgressBar::Draw(Painter& painter, const Frame& frame) {
    glm::mat3 m = frame.toScreen;
    m[2] = frame.toScreen * glm::vec3(frame.rectCentre(), 1);
    glm::vec2 size = frame.rectSize();
    painter.DrawShape(Shape::Box(cornerRadius), size, m, trackColor);
    // Padding comes off both sides; a bar thinner than that gets an empty fill rather than a
    // negative size.
    glm::vec2 inner = glm::max(size - glm::vec2(2 * padding), glm::vec2(0));
    ShapeFill fill{ShapeFill::Method::Horizontal, value_};
    painter.DrawShape(Shape::Box(std::max(0.0f, cornerRadius - padding)), inner, m, fillColor, &fill);
}

}  // namespace kippo::platform
