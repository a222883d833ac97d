#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A layer that follows the ball's x changes one to one (mirrored with InverseParallex) within
// [LimitPoint.x, LimitPoint.y] of its local x, never faster than Speed a physics step: a far sun
// that keeps its place in the sky until the level runs out of sky. The ball is found at
// "LevelStart"; without one the layer stays still.
class BGParallexLimited : public platform::Component {
public:
    bool InverseParallex = false;
    float Speed = 1;  // largest move a physics step, local units
    glm::vec2 LimitPoint{0, 0};
    bool IsRandomize = false;
    platform::Handle<platform::GameObject> TargetPoint;
    float TargetLastPositionX = 0;
    int Direction = 1;
    std::uint32_t randomSeed = 1;  // the start of a randomised layer is the same on every run

    void OnLevelStart();
    // Where the layer heads this step: its x moved by the ball's, kept within the limits.
    float FormulaX() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};

}  // namespace kippo::game
