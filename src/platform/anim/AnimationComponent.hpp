#pragma once

#include <functional>
#include <string>

#include "platform/anim/AnimationPlayer.hpp"
#include "platform/anim/TimeStep.hpp"
#include "platform/scene/Component.hpp"

namespace kippo::platform {

// The shared base of Armature and Animator: a clip player on this object, its clip events and float
// channels, and the choice of step that advances it (the frame, or with Fixed the physics step).
class AnimationComponent : public Component {
public:
    TimeStep step = TimeStep::Frame;

    // Clip events by name. Listeners with an owner are dropped when it is destroyed.
    int AddEventListener(std::string name, std::function<void()> listener, const Object* owner = nullptr) {
        return player_.AddEventListener(std::move(name), std::move(listener), owner);
    }
    void RemoveEventListener(int id) { player_.RemoveEventListener(id); }
    // A Float track of that channel name calls `set` with its value.
    void BindChannel(std::string name, std::function<void(float)> set) {
        player_.BindChannel(std::move(name), std::move(set));
    }

    void FixedUpdate() override;
    void Update() override;

protected:
    // Moves the animation on by `seconds` of game time and writes the pose.
    virtual void Advance(double seconds) = 0;

    AnimationPlayer player_;
};

}  // namespace kippo::platform
