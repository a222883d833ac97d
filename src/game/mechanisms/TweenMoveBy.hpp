#pragma once

#include <glm/glm.hpp>

#include "game/mechanisms/PlatformRiders.hpp"
#include "platform/anim/Easing.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/scene/Component.hpp"

namespace kippo::game {

// Once when started, moves its object by `TargetPostion` (along its own axes) over `Duration`
// seconds after `delay` seconds, along `easeType`, once, looping or back and forth. The move
// is the engine's tween: it runs on the physics step so a body on the object moves in step,
// and it ignores level pauses. What stands on the object rides along with it, as on a lift:
// a ball on a ledge that sinks stays on it, so it can still jump from it. A looping move that
// starts again jumps back to its start without them.
class TweenMoveBy : public platform::Component {
public:
    glm::vec3 TargetPostion{0.0f};
    platform::Ease easeType = platform::Ease::Linear;
    platform::LoopType loopType = platform::LoopType::None;
    float delay = 0;
    float Duration = 1;

protected:
    void Start() override;
    void OnCollisionEnter2D(const platform::Collision& collision) override;
    void OnCollisionExit2D(const platform::Collision& collision) override;

private:
    // Called by the tween after each of its moves: takes the riders along by the same step.
    void Moved();
    // The object's speed over the last physics step (world metres a second), zero once it stands.
    glm::vec2 Velocity() const;

    PlatformRiders riders_;
    platform::Handle<platform::Tween> tween_;
    int runs_ = 0;  // the tween's runs done at its last move
    glm::vec2 lastPosition_{0.0f};
    glm::vec2 lastStep_{0.0f};
    double lastStepTime_ = -1;  // the physics step's time of lastStep_
};

}  // namespace kippo::game
