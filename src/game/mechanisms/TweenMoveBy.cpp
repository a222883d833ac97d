#include "game/mechanisms/TweenMoveBy.hpp"

namespace kippo::game {

void TweenMoveBy::Start() {
    platform::Tween::MoveBy(gameObject(), TargetPostion,
                            {.time = Duration,
                             .delay = delay,
                             .ease = easeType,
                             .loopType = loopType,
                             .space = platform::TweenSpace::Self,
                             .step = platform::TimeStep::Fixed});
}

}  // namespace kippo::game
