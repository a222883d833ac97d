#include "content/PopIn.hpp"

#include "platform/anim/Tween.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::content {

void PopIn::OnEnable() {
    platform::GameObject& object = gameObject();
    // A showing cut short leaves its tweens waiting; they must not fight the new ones.
    platform::Tween::KillAll(object);
    object.transform().SetLocalScale({0.2f, 0.2f, 1});
    platform::Tween::ScaleTo(object, {1, 1, 1}, {.time = duration, .ease = platform::Ease::OutBack});
    if (spin != 0) {
        object.transform().SetLocalEulerAngles({0, 0, -spin});
        platform::Tween::RotateBy(object, {0, 0, spin}, {.time = duration, .ease = platform::Ease::OutCubic});
    }
}

}  // namespace kippo::content
