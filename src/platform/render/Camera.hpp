#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"

namespace kippo::platform {

// The world camera: orthographic, centred on its object's position, showing viewHeight world
// units from bottom to top at any window size (the width follows the window's aspect, with
// letterbox bars beyond the 16:9 reference when the window is narrower). The camera rig moves
// its transform and sets viewHeight (zoom) and letterbox (cinematic bars); the renderer reads them.
class Camera final : public Component {
public:
    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    float viewHeight = 10.0f;                          // world units visible vertically
    glm::vec4 background{0.43f, 0.67f, 0.90f, 1.0f};   // clear colour, RGBA 0..1
    float letterbox = 0.0f;  // 0: none; 1: full cinematic bars (each a tenth of the screen height)
};

}  // namespace kippo::platform
