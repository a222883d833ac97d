/*
 * Plays one clip at a time: Start() sets it up, Advance() or Run() moves the playhead and fires
 * the events it passes, and Apply() writes the sampled pose to objects and bound channels. A
 * listener may start another clip in the middle of a step. Each Start() therefore raises
 * generation_, and the stepping code compares it after calling listeners, before it touches the
 * state again. Apply() uses the same number to tell when its resolved targets are out of date.
 */
#include "platform/anim/AnimationPlayer.hpp"

#include <algorithm>

#include "platform/anim/AlphaTarget.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// Summed frame times round; a 1 s pass at 60 frames a second must end on frame 60.
constexpr double kTimeTolerance = 1e-9;

// Looks up one part per turn: "Body/Eye" finds "Body", then "Eye" beneath it. An empty path gives
// the root; a missing part gives null.
Transform* FindPath(Transform& root, const std::string& path) {
    Transform* at = &root;
    size_t begin = 0;
    while (at && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        at = at->Find(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

}  // namespace

void AnimationPlayer::Start(std::shared_ptr<const AnimationClip> clip, int passes) {
    clip_ = std::move(clip);
    // Zero passes repeat without end; a negative count plays once.
    passes_ = passes < 0 ? 1 : passes;
    completedPasses_ = 0;
    time_ = 0;
    // Below zero, so that an event at time 0 still fires on the first step.
    eventMark_ = -1;
    playing_ = clip_ != nullptr;
    finished_ = clip_ == nullptr;
    dirty_ = true;
    ++generation_;
}

bool AnimationPlayer::Resume() {
    if (!clip_ || finished_ || playing_) return false;
    playing_ = true;
    return true;
}

// Ends at most one pass and hands the unused time back: a 1 s clip at 0.98 given 0.05 ends its
// pass with 0.03 left over.
AnimationPlayer::Progress AnimationPlayer::Advance(double seconds) {
    if (!playing_ || !clip_) return {};
    if (seconds > 0) dirty_ = true;
    const unsigned generation = generation_;
    const double duration = clip_->duration();
    double end = time_ + std::max(0.0, seconds);
    if (end + kTimeTolerance < duration) {
        FireEvents(eventMark_, end);
        // If a listener started another clip, time_ and eventMark_ already belong to that one.
        if (generation_ == generation) {
            time_ = end;
            // An event just past the playhead may have fired within the rounding tolerance.
            eventMark_ = std::max(eventMark_, end);
        }
        return {};
    }
    FireEvents(eventMark_, duration);
    if (generation_ != generation) return {};
    Progress progress{true, std::max(0.0, end - duration)};
    dirty_ = true;
    ++completedPasses_;
    if (passes_ > 0 && completedPasses_ >= passes_) {
        time_ = duration;  // the last pose stays
        playing_ = false;
        finished_ = true;
    } else {
        time_ = 0;
        eventMark_ = -1;
    }
    return progress;
}

// Spends the leftover on the next passes, so a long frame loses no time: an endless 0.5 s clip at
// its start, given 1.2 s, ends two passes and stops at 0.2.
void AnimationPlayer::Run(double seconds) {
    while (playing_) {
        const unsigned generation = generation_;
        Progress progress = Advance(seconds);
        // An empty clip ends a pass on every step: one pass a step, never a spin.
        if (!progress.passEnded || generation_ != generation || clip_->duration() <= 0) return;
        seconds = progress.leftover;
        // With no time left, another Advance() would already fire the next pass's events at time
        // 0.
        if (seconds <= 0) return;
    }
}

void AnimationPlayer::FireEvents(double after, double upTo) {
    const unsigned generation = generation_;
    for (const AnimationEvent& event : clip_->events()) {
        // Compares with the `after` passed in, not with eventMark_, so two events at the same time
        // both fire.
        if (event.time <= after || event.time > upTo + kTimeTolerance) continue;
        // Set before Emit(), since a listener that calls Start() resets the mark and that must
        // stand.
        eventMark_ = event.time;
        auto it = events_.find(event.name);
        if (it != events_.end()) it->second.Emit();
        if (generation_ != generation) return;
    }
}

// Runs once per Start(), so a missing child is reported once and not on every frame; a child added
// later is found only after the next Start().
void AnimationPlayer::Resolve(GameObject& root) {
    resolvedGeneration_ = generation_;
    targets_.clear();
    turns_.assign(clip_->tracks().size(), AppliedTurn{});
    for (const AnimationTrack& track : clip_->tracks()) {
        if (track.channel == AnimationChannel::Float) {
            // The empty place keeps targets_ in step with the tracks, as Apply() uses one index
            // for both.
            targets_.emplace_back();
            continue;
        }
        Transform* found = FindPath(root.transform(), track.path);
        if (!found) {
            Log::Warning("animation \"" + clip_->name() + "\" on \"" + root.name() + "\": no child \"" + track.path +
                         "\"");
        }
        targets_.emplace_back(found ? &found->gameObject() : nullptr);
    }
}

void AnimationPlayer::Apply(GameObject& root) {
    if (!clip_ || !dirty_) return;
    dirty_ = false;
    if (resolvedGeneration_ != generation_) Resolve(root);
    const auto& tracks = clip_->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& track = tracks[i];
        float v = track.Sample(time_);
        if (track.channel == AnimationChannel::Float) {
            auto it = channels_.find(track.channelName);
            if (it != channels_.end()) it->second(v);
            continue;
        }
        GameObject* target = targets_[i].Get();
        if (!target) continue;
        Transform& t = target->transform();
        // Read again for each track, so an X and a Y track on one object keep each other's result.
        glm::vec3 p = t.localPosition();
        glm::vec3 s = t.localScale();
        switch (track.channel) {
            // A track holding its value leaves the transform alone, so its children are not
            // marked moved on every frame of a held pose.
            case AnimationChannel::PositionX:
                if (p.x != v) t.SetLocalPosition({v, p.y, p.z});
                break;
            case AnimationChannel::PositionY:
                if (p.y != v) t.SetLocalPosition({p.x, v, p.z});
                break;
            case AnimationChannel::PositionZ:
                if (p.z != v) t.SetLocalPosition({p.x, p.y, v});
                break;
            case AnimationChannel::ScaleX:
                if (s.x != v) t.SetLocalScale({v, s.y, s.z});
                break;
            case AnimationChannel::ScaleY:
                if (s.y != v) t.SetLocalScale({s.x, v, s.z});
                break;
            case AnimationChannel::ScaleZ:
                if (s.z != v) t.SetLocalScale({s.x, s.y, v});
                break;
            case AnimationChannel::RotationZ: {
                AppliedTurn& turn = turns_[i];
                // An exact match shows that nothing else has turned the object since this track
                // did; otherwise the tilt is read afresh.
                bool ours = turn.rotation == t.localRotation();
                if (ours && turn.value == v) break;
                // Still the turn this track set: its tilt about x and y is the one kept then,
                // without working the angles out of the rotation again.
                glm::vec2 tilt = ours ? turn.tilt : glm::vec2(t.localEulerAngles());
                t.SetLocalEulerAngles({tilt, v});
                turn = {v, t.localRotation(), tilt};
                break;
            }
            case AnimationChannel::Alpha:
                if (auto* fade = target->GetComponent<AlphaTarget>()) fade->SetAnimatedAlpha(v);
                break;
            case AnimationChannel::Float: break;
        }
    }
}

int AnimationPlayer::AddEventListener(std::string name, std::function<void()> listener, const Object* owner) {
    int signalId = events_[name].Add(std::move(listener), owner);
    int id = nextListenerId_++;
    // The signal's id does not tell which event it belongs to, so the name is kept with it for
    // RemoveEventListener().
    listeners_.emplace(id, std::make_pair(std::move(name), signalId));
    return id;
}

void AnimationPlayer::RemoveEventListener(int id) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) return;
    events_[it->second.first].Remove(it->second.second);
    listeners_.erase(it);
}

// Binding a name again replaces its setter, whereas event listeners add up.
void AnimationPlayer::BindChannel(std::string name, std::function<void(float)> set) {
    channels_[std::move(name)] = std::move(set);
}

}  // namespace kippo::platform
