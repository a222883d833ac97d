#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/AnimationComponent.hpp"

namespace kippo::platform {

// A keyframe "armature": named animations of an object and its children, one playing at a time.
// Content adds the clips (a template may share them between copies). Time is game time of the
// frame step, or of the physics step with `step` = Fixed, times `speed`.
class Armature : public AnimationComponent {
public:
    void AddAnimation(AnimationClip clip);
    void AddAnimation(std::shared_ptr<const AnimationClip> clip);
    bool HasAnimation(std::string_view name) const;

    // Plays the named animation from its start, replacing the current one at once. `playTimes`:
    // -1 the clip's own play count, 0 without end, n that many passes. An unknown name is logged
    // and changes nothing (false).
    bool Play(std::string_view name, int playTimes = -1);
    // Goes on with the last animation where Stop froze it. A finished animation stays finished
    // and keeps its last pose (false).
    bool Play();
    // Freezes whatever plays.
    void Stop();
    // Freezes the named animation if it is the one playing.
    void Stop(std::string_view name);

    // Seconds of one pass of the named animation at speed 1; 0 for an unknown name.
    double Duration(std::string_view name) const;

    bool isPlaying() const { return player_.playing(); }
    bool isCompleted() const { return player_.finished() && player_.clip(); }
    // The last animation played ("" before any).
    std::string_view currentAnimation() const;
    double currentTime() const { return player_.time(); }
    int completedPasses() const { return player_.completedPasses(); }

    float speed = 1;

protected:
    void Advance(double seconds) override;

private:
    const std::shared_ptr<const AnimationClip>* Find(std::string_view name) const;

    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace kippo::platform
