#include "platform/anim/AnimationComponent.hpp"

#include "platform/scene/Engine.hpp"

namespace kippo::platform {

// Inside a fixed step deltaTime is the fixed step's length.
void AnimationComponent::FixedUpdate() {
    if (step == TimeStep::Fixed) Advance(engine().time().deltaTime);
}

void AnimationComponent::Update() {
    if (step == TimeStep::Frame) Advance(engine().time().deltaTime);
}

}  // namespace kippo::platform
