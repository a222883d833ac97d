#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// Trigger zone that records how far the player got: a ball entering it with a higher number
// than DataCentre::clearedCheckPoints sets it and raises "LevelCheckPointCrossed". Passing
// it again, or an earlier one, raises nothing.
class CheckPoint : public platform::Component {
public:
    // Counts from 1 in the order the player meets them; the level respawns the ball at its
    // CheckPoints[checkPointID - 1].
    int checkPointID = 0;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
