#pragma once

#include <glm/glm.hpp>

#include "platform/anim/Easing.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/scene/Component.hpp"

namespace kippo::game {

// Once when started, moves its object by `TargetPostion` (along its own axes) over `Duration`
// seconds after `delay` seconds, along `easeType`, once, looping or back and forth. The move
// is the engine's tween: it runs on the physics step so a body on the object moves in step,
// and it ignores level pauses.
class TweenMoveBy : public platform::Component {
public:
    glm::vec3 TargetPostion{0.0f};
    platform::Ease easeType = platform::Ease::Linear;
    platform::LoopType loopType = platform::LoopType::None;
    float delay = 0;
    float Duration = 1;

protected:
    void Start() override;
};

}  // namespace kippo::game
