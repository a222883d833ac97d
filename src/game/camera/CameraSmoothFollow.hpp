#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A camera that eases after one target by itself, without the camera rig, its x kept within
// [MaxLeftPos, MaxRightPos]. Without a target it stays where it is.
class CameraSmoothFollow : public platform::Component {
public:
    platform::Handle<platform::GameObject> target;
    float MaxLeftPos = 0;
    float MaxRightPos = 0;
    glm::vec3 targetPos{0};  // this frame's aim point before the offset; the parallax layers read its x
    float delta = 0;         // this frame's speed
    glm::vec3 offset{0, 0.13f, 0};

protected:
    void Update() override;
};

}  // namespace kippo::game
