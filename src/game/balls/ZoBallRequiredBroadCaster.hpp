#pragma once

#include <vector>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A trigger before a stretch that needs particular balls: when the ball arrives with none of
// them in play, their panels start to blink. It works once: the first ball to arrive uses it up.
class ZoBallRequiredBroadCaster : public platform::Component {
public:
    std::vector<int> RequiredBallIds;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
