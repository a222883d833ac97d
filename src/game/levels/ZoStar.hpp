#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A star to collect. Its object also holds a box trigger and a ZoEventEmmiter raising
// PLAYER_EVENT "CollectedStar" for the ball names; when a ball rolls in, the star bursts into
// particleEffect where it was, loses its box at once (so neither it nor its emitter reacts
// again) and is gone 0.1 s later. Nothing brings a collected star back.
class ZoStar : public platform::Component {
public:
    std::string particleEffect;  // template path of the burst; none made when not registered

    static constexpr double kRemoveDelay = 0.1;

    void CollectStar();

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
