/*
 * Draws the shape about the rect's centre: the matrix keeps the frame's axes and only its origin
 * moves there.
 */
#include "platform/ui/Image.hpp"

#include "platform/render/Painter.hpp"

namespace kippo::platform {

void Image::Draw(Painter& painter, const Frame& frame) {
    glm::mat3 m = frame.toScreen;
    m[2] = frame.toScreen * glm::vec3(frame.rectCentre(), 1);
    ShapeFill fill{fillMethod, fillAmount_};
    painter.DrawShape(shape, frame.rectSize(), m, color, &fill);
}

}  // namespace kippo::platform
