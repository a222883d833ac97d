#include "content/levels/LevelBounds.hpp"

#include <algorithm>

#include "game/core/ZoEventEmmiter.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::content {
namespace {

// A ball (about one metre across) counts as gone once it is wholly past an end, or a metre
// below the lowest ground: beyond the point where it could still roll back.
constexpr float kEdgeMargin = 1;
// Deep and wide enough that no fall or flight passes the zones between two physics steps.
constexpr float kZoneThickness = 20;
// The start wall and the goal end's zone reach this far above the map, for a ball that jumps out
// over an end.
constexpr float kHeadroom = 50;

void KillZone(platform::Engine& engine, platform::GameObject& parent, const char* name, glm::vec2 low,
              glm::vec2 high) {
    platform::GameObject& zone = engine.CreateObject(name, &parent);
    zone.transform().SetPosition({0.5f * (low + high), 0});
    auto& box = zone.AddComponent<platform::BoxCollider2D>();
    box.SetSize(high - low);
    box.SetTrigger(true);
    auto& emitter = zone.AddComponent<game::ZoEventEmmiter>();
    emitter.eventType = game::EnumUtil::LEVEL_EVENT;
    emitter.eventName = "LevelFailed";
    const auto& balls = game::DataCentre::Balls;
    emitter.PlayerTags.assign(balls.begin(), balls.end());
}

// Solid and unseen. On the NonJumpable layer, so bumping into it never frees the ball's next jump:
// a ball cannot climb it by jumping against it again and again.
void StartWall(platform::Engine& engine, platform::GameObject& parent, glm::vec2 low, glm::vec2 high) {
    platform::GameObject& wall = engine.CreateObject("StartWall", &parent);
    wall.SetLayer(engine.Service<platform::PhysicsWorld>().layers().Add("NonJumpable"));
    wall.transform().SetPosition({0.5f * (low + high), 0});
    wall.AddComponent<platform::BoxCollider2D>().SetSize(high - low);
}

}  // namespace

LevelBounds LevelBounds::Of(const LevelMap& map) {
    LevelBounds bounds;
    bounds.max = map.size;
    bool anyGround = false;
    for (const GroundShape& shape : map.ground) {
        for (glm::vec2 corner : shape.outline) {
            bounds.min = glm::min(bounds.min, corner);
            bounds.max = glm::max(bounds.max, corner);
            bounds.lowestGround = anyGround ? std::min(bounds.lowestGround, corner.y) : corner.y;
            anyGround = true;
        }
    }
    return bounds;
}

void BuildOutOfBounds(platform::Engine& engine, platform::GameObject& parent, const LevelBounds& bounds) {
    float floor = bounds.lowestGround - kEdgeMargin;
    float bottom = floor - kZoneThickness;
    float top = bounds.max.y + kHeadroom;
    float start = bounds.min.x;
    float left = start - kEdgeMargin;
    float right = bounds.max.x + kEdgeMargin;
    StartWall(engine, parent, {start - kZoneThickness, floor}, {start, top});
    KillZone(engine, parent, "OffTheRightEnd", {right, bottom}, {right + kZoneThickness, top});
    KillZone(engine, parent, "BelowTheGround", {left, bottom}, {right, floor});
}

}  // namespace kippo::content
