#include "platform/render/CameraView.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::platform {

CameraView::CameraView(glm::vec2 centre, float viewHeight, glm::vec2 screenSize) : centre_(centre) {
    glm::vec2 screen = glm::max(screenSize, glm::vec2(1));
    // Wider than the reference: more world to the sides. Narrower: bars above and below keep the
    // reference width in view.
    float height = std::min(screen.y, screen.x / Camera::kReferenceAspect);
    viewport_ = {0, (screen.y - height) * 0.5f, screen.x, height};
    pixelsPerUnit_ = height / std::max(viewHeight, 1e-4f);
}

CameraView::CameraView(const Camera& camera, glm::vec2 screenSize)
    : CameraView(glm::vec2(camera.transform().position()), camera.viewHeight, screenSize) {}

glm::vec2 CameraView::WorldToScreen(glm::vec2 world) const {
    glm::vec2 mid{viewport_.x + viewport_.z * 0.5f, viewport_.y + viewport_.w * 0.5f};
    return {mid.x + (world.x - centre_.x) * pixelsPerUnit_, mid.y - (world.y - centre_.y) * pixelsPerUnit_};
}

glm::vec2 CameraView::ScreenToWorld(glm::vec2 screen) const {
    glm::vec2 mid{viewport_.x + viewport_.z * 0.5f, viewport_.y + viewport_.w * 0.5f};
    return {centre_.x + (screen.x - mid.x) / pixelsPerUnit_, centre_.y - (screen.y - mid.y) / pixelsPerUnit_};
}

glm::mat3 CameraView::worldToScreen() const {
    glm::vec2 origin = WorldToScreen({0, 0});
    // Column-major: columns are the images of the x axis, the y axis and the origin.
    return glm::mat3(glm::vec3(pixelsPerUnit_, 0, 0), glm::vec3(0, -pixelsPerUnit_, 0), glm::vec3(origin, 1));
}

}  // namespace kippo::platform
