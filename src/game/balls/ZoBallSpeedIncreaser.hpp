#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// On a boost zone's object. In a zone tagged "SpeedUp" the ball's moveForce is multiplied by
// IncreaseSpeed (a factor above zero); in one tagged "JumpUp" IncreaseSpeed is added to its
// jumpForce. The zone's trigger collider and tag are set beside it.
class ZoBallSpeedIncreaser : public platform::Component {
public:
    float IncreaseSpeed = 1;  // level content; 1 boosts nothing in a speed zone
};

}  // namespace kippo::game
