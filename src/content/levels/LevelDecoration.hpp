#pragma once

#include <glm/glm.hpp>
#include <string>

#include "content/levels/LevelMap.hpp"
#include "platform/scene/Component.hpp"

namespace kippo::content {

// A picture placed in a level, with no collider: what the drawing of the level scene shows
// at this object (the named drawing, tinted, filling `size` metres around the object).
class LevelDecoration : public platform::Component {
public:
    std::string Drawing;  // "Tree", "Bush", "Rock", "Cloud", "Sign", "Flower"...
    LevelColor Tint;
    glm::vec2 size{1.0f};
};

}  // namespace kippo::content
