#include "game/mechanisms/TweenMoveBy.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

namespace kippo::game {

void TweenMoveBy::Start() {
    lastPosition_ = glm::vec2(transform().position());
    tween_ = platform::Tween::MoveBy(gameObject(), TargetPostion,
                                     {.time = Duration,
                                      .delay = delay,
                                      .ease = easeType,
                                      .loopType = loopType,
                                      .space = platform::TweenSpace::Self,
                                      .step = platform::TimeStep::Fixed,
                                      .onUpdate = [self = platform::Handle<TweenMoveBy>(*this)] {
                                          if (TweenMoveBy* me = self.Get()) me->Moved();
                                      }});
}

void TweenMoveBy::Moved() {
    glm::vec2 here(transform().position());
    glm::vec2 step = here - lastPosition_;
    lastPosition_ = here;
    lastStepTime_ = engine().time().fixedTime;
    int runs = tween_.Get() ? tween_->completedRuns() : runs_;
    bool restarted = loopType == platform::LoopType::Restart && runs != runs_;
    runs_ = runs;
    // Back to the start is a jump, not a motion: what stood on the object stays where it was, and
    // one that leaves it now leaves at the speed it had before.
    if (restarted) return;
    lastStep_ = step;
    riders_.Carry(step);
}

glm::vec2 TweenMoveBy::Velocity() const {
    // Contacts are told after the physics step, in the same step as the tween's move.
    if (lastStepTime_ != engine().time().fixedTime) return glm::vec2(0.0f);
    return lastStep_ / static_cast<float>(engine().time().fixedDeltaTime);
}

void TweenMoveBy::OnCollisionEnter2D(const platform::Collision& collision) {
    riders_.OnContactBegan(collision, Velocity());
}

void TweenMoveBy::OnCollisionExit2D(const platform::Collision& collision) {
    riders_.OnContactEnded(collision, Velocity());
}

}  // namespace kippo::game
