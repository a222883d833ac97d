/*
 * Builds clips whose keys and events stay in time order and whose duration covers them, the order
 * that Sample() needs to search for the two keys around a time.
 */
#include "platform/anim/AnimationClip.hpp"

#include <algorithm>

namespace kippo::platform {

float AnimationTrack::Sample(double time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time lies strictly between the first and last key here, so a.time <= time < b.time and
    // the division is never by zero. With linear keys {0, 0} and {0.5, 2}, time 0.25 gives f = 0.5
    // and the value 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    double f = Easing::Evaluate(a.ease, (time - a.time) / (b.time - a.time));
    return static_cast<float>(a.value + (b.value - a.value) * f);
}

AnimationClip::AnimationClip(std::string name, double duration) : name_(std::move(name)), duration_(duration) {}

void AnimationClip::AddTrack(std::string path, AnimationChannel channel,
                                   std::initializer_list<Keyframe> keys) {
    Insert({std::move(path), channel, {}, keys});
}

void AnimationClip::AddFloatTrack(std::string channelName, std::initializer_list<Keyframe> keys) {
    Insert({{}, AnimationChannel::Float, std::move(channelName), keys});
}

void AnimationClip::Insert(AnimationTrack track) {
    // Stable, so keys of equal time keep the order given and the value jumps from the earlier to
    // the later one.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!track.keys.empty()) duration_ = std::max(duration_, track.keys.back().time);
    tracks_.push_back(std::move(track));
}

void AnimationClip::AddEvent(double time, std::string name) {
    duration_ = std::max(duration_, time);
    AnimationEvent event{time, std::move(name)};
    // Lands after events of the same time, so these fire in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](double t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

}  // namespace kippo::platform
