#include "game/camera/CameraLead.hpp"

#include <algorithm>
#include <cmath>

namespace kippo::game {
namespace {

// Beyond `from`, `per` for each unit of `speed`, up to `most`.
float Beyond(float speed, float from, float per, float most) {
    return std::clamp((speed - from) * per, 0.0f, most);
}

}  // namespace

void CameraLead::Reset() {
    ahead_ = {tuning_.rest.x, 0};
    up_ = {tuning_.rest.y, 0};
    zoom_ = {1, 0};
}

float CameraLead::GoalViewScale(glm::vec2 velocity) const {
    float most = tuning_.maxZoom - 1;
    return 1 + std::max(Beyond(std::abs(velocity.x), tuning_.zoomSpeed, tuning_.zoomPerSpeed, most),
                        Beyond(velocity.y, tuning_.riseSpeed, tuning_.zoomPerRise, most));
}

glm::vec2 CameraLead::GoalOffset(glm::vec2 velocity) const {
    float extra = Beyond(std::abs(velocity.x), tuning_.rollSpeed, tuning_.leadPerSpeed, 1e9f);
    float reach = MostLead(GoalViewScale(velocity));
    float ahead = std::clamp(tuning_.rest.x + std::copysign(extra, velocity.x), -reach, reach);
    float up = tuning_.rest.y + Beyond(velocity.y, tuning_.riseSpeed, tuning_.lookUpPerSpeed, tuning_.maxLookUp);
    return {ahead, up};
}

void CameraLead::Step(glm::vec2 velocity, double dt) {
    if (dt <= 0) return;
    glm::vec2 goal = GoalOffset(velocity);
    // While the view is still widening, the lead goes no further than the view shows.
    float reach = MostLead(zoom_.x);
    Ease(ahead_, std::clamp(goal.x, -reach, reach), tuning_.rest.x, dt);
    Ease(up_, goal.y, tuning_.rest.y, dt);
    Ease(zoom_, GoalViewScale(velocity), 1, dt);
}

void CameraLead::Ease(Eased& value, float goal, float rest, double dt) const {
    // Reaching out: the goal lies further from rest than the value, on the same side. A turn at
    // speed first comes back at the settling pace.
    bool reaching = std::abs(goal - rest) > std::abs(value.x - rest) && (goal - rest) * (value.x - rest) >= 0;
    float time = reaching ? tuning_.reachTime : tuning_.settleTime;
    // A critically damped spring, solved per step (with the usual polynomial stand-in for the
    // exponential), so it runs nearly the same at any frame rate.
    float omega = 2 / std::max(time, 1e-3f);
    float x = omega * static_cast<float>(dt);
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // Far to go (a turn at speed): no faster than panSpeed, so the view does not whip across.
    float most = tuning_.panSpeed * time;
    float change = std::clamp(value.x - goal, -most, most);
    goal = value.x - change;
    float push = (value.rate + omega * change) * static_cast<float>(dt);
    value.rate = (value.rate - omega * push) * decay;
    value.x = goal + (change + push) * decay;
}

}  // namespace kippo::game
