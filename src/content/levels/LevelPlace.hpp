#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelBuild.hpp"

namespace kippo::platform {
class Collider;
}

namespace kippo::content {

// What every level-object builder does first.

// The designer's name for the object, or its template's last word and its id: "Star 12".
std::string ObjectName(const LevelObject& object);
// The object at its place under the level object. A polygon's outline is already turned in
// the world, so only boxes take the object's rotation.
platform::GameObject& Place(LevelBuild& build, const LevelObject& object);
// The object's shape around its own origin: its outline for a polygon, its unturned box otherwise.
std::vector<glm::vec2> LocalOutline(const LevelObject& object);
// The object's drawn shape as its collider: its outline for a polygon, its box otherwise.
platform::Collider& AddShape(platform::GameObject& made, const LevelObject& object, bool trigger);
// Runs `then` with the object a reference field points at once everything is built, or reports
// that it was not built. Every reference has been checked by the loader, so a miss is a builder's fault.
void WithLinked(LevelBuild& build, const LevelObject& object, std::string_view field,
                std::function<void(platform::GameObject&)> then);

}  // namespace kippo::content
