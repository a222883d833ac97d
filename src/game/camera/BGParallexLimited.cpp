/*
 * Shifts the layer each physics step by how far the followed ball moved since the last one.
 * OnLevelStart picks the ball and the x to measure from; FixedUpdate asks FormulaX for the goal,
 * moves towards it and then records the ball's x for the next step.
 */
#include "game/camera/BGParallexLimited.hpp"

#include <algorithm>
#include <random>

#include "game/core/GameManager.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::game {

void BGParallexLimited::OnEnable() {
    SubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &BGParallexLimited::OnLevelStart);
    Direction = InverseParallex ? -1 : 1;
    if (IsRandomize) {
        std::mt19937 rng(randomSeed);
        // Ordered because the distribution needs its lower bound first.
        float low = std::min(LimitPoint.x, LimitPoint.y), high = std::max(LimitPoint.x, LimitPoint.y);
        glm::vec3 p = transform().localPosition();
        p.x = std::uniform_real_distribution<float>(low, high)(rng);
        transform().SetLocalPosition(p);
    }
}

void BGParallexLimited::OnDisable() {
    UnSubscribeEvent(EnumUtil::LEVEL_EVENT, "LevelStart", this, &BGParallexLimited::OnLevelStart);
}

void BGParallexLimited::OnLevelStart() {
    for (const std::string& name : DataCentre::Balls) {
        if (platform::GameObject* ball = engine().FindWithTag(name)) {
            TargetPoint = ball;
            // Measured from here, so the ball's starting x does not itself shift the layer.
            TargetLastPositionX = ball->transform().localPosition().x;
            return;
        }
    }
}

float BGParallexLimited::FormulaX() const {
    const platform::GameObject* ball = TargetPoint.Get();
    float moved = ball ? ball->transform().localPosition().x - TargetLastPositionX : 0;
    // Limits given the wrong way round still make a range.
    float low = std::min(LimitPoint.x, LimitPoint.y), high = std::max(LimitPoint.x, LimitPoint.y);
    return std::clamp(transform().localPosition().x + moved * static_cast<float>(Direction), low, high);
}

void BGParallexLimited::FixedUpdate() {
    platform::GameObject* ball = TargetPoint.Get();
    if (!ball) return;
    float x = ball->transform().localPosition().x;
    if (x == TargetLastPositionX) return;
    glm::vec3 p = transform().localPosition();
    glm::vec3 goal(FormulaX(), p.y, p.z);
    glm::vec3 towards = goal - p;
    float distance = glm::length(towards);
    float speed = std::max(Speed, 0.0f);
    // Movement beyond Speed is dropped, not caught up: with Speed 1, a ball that moves 3 shifts
    // the layer by 1, and recording its x forgets the other 2.
    transform().SetLocalPosition(distance <= speed ? goal : p + towards / distance * speed);
    TargetLastPositionX = x;
}

}  // namespace kippo::game
