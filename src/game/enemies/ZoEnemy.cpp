/*
 * Shared helpers for the donut enemies: a patrol step that keeps no state of its own, leaving the
 * direction to its caller, and a spawner for effect templates.
 */
#include "game/enemies/ZoEnemy.hpp"

#include "game/mechanisms/ZoObjectRotate.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

bool ZoEnemy::PatrolStep(platform::GameObject* body, const platform::Handle<platform::GameObject>& pointLeft,
                         const platform::Handle<platform::GameObject>& pointRight, bool towardFirstPoint, float speed,
                         float rotationSpeed, ZoObjectRotate* rotateObject) {
    platform::GameObject* goal = towardFirstPoint ? pointLeft.Get() : pointRight.Get();
    if (!body || !goal) return false;
    glm::vec3 here = body->transform().position();
    glm::vec3 there = goal->transform().position();
    float distance = glm::distance(here, there);
    float step = speed / 1000.0f;
    // At speed 10 the step is 0.01 units, so with the goal 2 units away the body covers 0.005 of
    // the way. Landing on the goal once the step reaches it also keeps a distance of 0 out of the
    // division.
    body->transform().SetPosition(step >= distance ? there : here + (there - here) * (step / distance));
    // Positive z turns anticlockwise: a donut heading left rolls left.
    if (rotateObject) rotateObject->Rotation = {0.0f, 0.0f, (towardFirstPoint ? 1.0f : -1.0f) * rotationSpeed / 100.0f};
    return glm::distance(body->transform().position(), there) <= kPatrolTurnDistance;
}

void ZoEnemy::SpawnEffect(const std::string& effect, glm::vec3 at) {
    if (!effect.empty()) engine().Instantiate(effect, at);
}

}  // namespace kippo::game
