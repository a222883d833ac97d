#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A pickup in the level that gives the player a ball for good: the ball touching it unlocks
// UnlockBallID and the game is saved at once. Every entry saves, whatever touched it.
class ZoUnlockBall : public platform::Component {
public:
    int UnlockBallID = 0;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
