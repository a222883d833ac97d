#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// The level's milestones, seen and heard: confetti bursts from the ball as it passes a
// checkpoint (whose own fanfare the level plays), a big burst and a cheer at the goal, and
// sparkles with a little "oh?" where the ball comes back after a revive, as the level-failed
// menu gives way. A part of the level scene; it only listens and decorates.
class LevelFeedback : public platform::Component {
public:
    std::string checkPointEffect = "Effects/CheckPointBurst";
    std::string goalEffect = "Effects/GoalBurst";
    std::string goalSound = "BallHappy";
    std::string reviveEffect = "Effects/ReviveBurst";
    std::string reviveSound = "BallSurprise";

    void OnCheckPointCrossed();
    void OnLevelComplete();
    void OnLevelRevive();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // At the ball in play, if there is one and the effect is known.
    void BurstAtBall(const std::string& effect);
    void Play(const std::string& sound);
    platform::Routine ShowRevivedBall();
};

}  // namespace kippo::game
