#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class FixedJoint2D;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// How a map's rope hangs: from its point straight down to the top of its load.
struct RopeShape {
    glm::vec2 top{0.0f};
    glm::vec2 bottom{0.0f};
    int links = 1;
    std::string tag;  // what cuts it
    float life = 0;   // seconds a cut-off link takes to go
    float fadeIntensity = 0;
};

// Hangs the links of `shape` under `rope`, in a straight line, each hinged at its top to the one
// above (the first to the world); the rope's controller lists them top first. Made inside a build
// batch, the joints tie at the next physics step, where their bodies stand by then.
void HangRope(platform::GameObject& rope, const RopeShape& shape);
// Ties `load` to the rope's last link; every link's cut lets go of it.
void TieLoad(platform::GameObject& rope, platform::FixedJoint2D& load);

// On a rope object. When a revive puts the rope's load back (an `OnReviveReseter` on it), the
// rope is hung again, whole, at the moment of the load's reset, and the load is tied to it at
// rest: the stretch plays as it did. Without it the load would come back alone and fall at once.
class LevelRopeRestore : public platform::Component {
public:
    RopeShape shape;
    platform::Handle<platform::FixedJoint2D> load;

    void OnLevelRevive();
    void Restore();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kippo::content
