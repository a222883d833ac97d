#include "game/camera/CameraSmoothFollow.hpp"

#include <algorithm>

#include "platform/scene/Engine.hpp"

namespace kippo::game {
namespace {

constexpr float kSpeedPerDistance = 5;
constexpr float kEaseShare = 0.3f;  // of the remaining way, every frame

}  // namespace

void CameraSmoothFollow::Update() {
    platform::GameObject* followed = target.Get();
    if (!followed) return;
    platform::Transform& camera = transform();
    glm::vec3 p = camera.position();
    glm::vec3 t = followed->transform().position();
    glm::vec3 d(t.x - p.x, t.y - p.y, 0);
    float distance = glm::length(d);
    delta = distance * kSpeedPerDistance;
    // Standing on the target there is no direction to move in.
    targetPos = distance > 0 ? p + (d / distance) * delta * static_cast<float>(engine().time().deltaTime) : p;
    targetPos.x = std::clamp(targetPos.x, MaxLeftPos, std::max(MaxLeftPos, MaxRightPos));
    camera.SetPosition(glm::mix(p, targetPos + offset, kEaseShare));
}

}  // namespace kippo::game
