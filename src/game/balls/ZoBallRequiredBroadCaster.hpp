#pragma once

#include <vector>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A trigger before a stretch that needs particular balls: when the ball arrives with none of
// them in play, their panels start to blink. The first ball to arrive uses it up; a revive lays
// it again, since the revived ball is always Kippo and must be told once more what lies ahead.
class ZoBallRequiredBroadCaster : public platform::Component {
public:
    std::vector<int> RequiredBallIds;

    void OnLevelRevive() { usedUp_ = false; }
    bool usedUp() const { return usedUp_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider& other) override;

private:
    bool usedUp_ = false;
};

}  // namespace kippo::game
