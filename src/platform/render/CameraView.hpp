#pragma once

#include <glm/glm.hpp>

namespace kippo::platform {

class Camera;

// What a camera shows on a screen of a given size: the viewport it draws into (letterboxed to the
// 16:9 reference when the screen is narrower) and the mapping between world units and screen
// pixels (x right, y down, origin at the top-left corner of the screen).
class CameraView {
public:
    // `centre` is the camera's world position.
    CameraView(glm::vec2 centre, float viewHeight, glm::vec2 screenSize);
    CameraView(const Camera& camera, glm::vec2 screenSize);

    // x, y, width, height in pixels.
    glm::vec4 viewport() const { return viewport_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // World units visible across and up the viewport.
    glm::vec2 visibleSize() const { return glm::vec2(viewport_.z, viewport_.w) / pixelsPerUnit_; }

    glm::vec2 WorldToScreen(glm::vec2 world) const;
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;
    // The same mapping as a homogeneous 2D matrix, to compose with object transforms.
    glm::mat3 worldToScreen() const;

private:
    glm::vec2 centre_;
    glm::vec4 viewport_;
    float pixelsPerUnit_;
};

}  // namespace kippo::platform
