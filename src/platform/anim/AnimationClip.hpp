#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/anim/Easing.hpp"

namespace kippo::platform {

// What a keyframe track drives on its object: a part of the local pose (rotation: Euler degrees
// about z, keeping x and y), the alpha of its AlphaTarget, or a named float channel that the
// armature's owner binds (BindChannel).
enum class AnimationChannel { PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ScaleZ, Alpha, Float };

struct Keyframe {
    double time;
    float value;
    Ease ease = Ease::Linear;  // the curve from this key to the next
};

struct AnimationTrack {
    std::string path;  // child path from the animated object: "" itself, "Body/Eye" a grandchild
    AnimationChannel channel;
    std::string channelName;   // for Float tracks
    std::vector<Keyframe> keys;  // sorted by time

    // The value at `time`: the first key's value before it, the last key's after it.
    float Sample(double time) const;
};

// A named clip ("clip events" at times call listeners of that name once per pass).
struct AnimationEvent {
    double time;
    std::string name;
};

// A keyframe animation, built in code by content:
//     AnimationClip jump("Jump", 1.0);
//     jump.playTimes = 1;
//     jump.AddTrack("Body", AnimationChannel::PositionY, {{0, 0}, {0.5, 2, Ease::OutQuad}, {1, 0}});
//     jump.AddEvent(0.7, "Land");
// Its duration grows to cover its last key and its last event.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, double duration = 0);

    const std::string& name() const { return name_; }
    double duration() const { return duration_; }

    void AddTrack(std::string path, AnimationChannel channel, std::initializer_list<Keyframe> keys);
    void AddFloatTrack(std::string channelName, std::initializer_list<Keyframe> keys);
    void AddEvent(double time, std::string name);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time

    int playTimes = 1;  // the clip's own play count: passes when played with -1; 0 without end

private:
    void Insert(AnimationTrack track);

    std::string name_;
    double duration_ = 0;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace kippo::platform
