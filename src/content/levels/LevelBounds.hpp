#pragma once

#include <glm/glm.hpp>

#include "content/levels/LevelMap.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {


// The space a level is played in: the map's rectangle, widened to any ground drawn past its
// edges. The camera keeps inside it, and a ball that leaves it fails the level.
struct LevelBounds {
    glm::vec2 min{0};
    glm::vec2 max{0};
    float lowestGround = 0;  // the bottom of the lowest ground shape (the map's bottom without any)

    static LevelBounds Of(const LevelMap& map);
};

// The level's edges. Every level starts at its left end, so that end is a solid wall from below
// the ground to high above the map, and holding Left at the start only leans the ball on it. Past
// the goal end, where the map has no more ground, and under the lowest ground lie zones that raise
// "LevelFailed" for every ball that enters, so a ball that rolls off the map or falls through a gap
// without a pit of its own fails the level instead of falling for good. Made under `parent`, the
// level's ground.
void BuildOutOfBounds(platform::Engine& engine, platform::GameObject& parent, const LevelBounds& bounds);

}  // namespace kippo::content
