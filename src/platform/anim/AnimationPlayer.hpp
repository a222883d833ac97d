#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.hpp"
#include "platform/anim/Signal.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class GameObject;
class Object;

// Plays one keyframe clip on an object and its children: the playhead, the passes, the clip
// events, and writing the sampled pose. The engine of Armature and Animator; it keeps no time of
// its own and moves only when its owner advances it.
class AnimationPlayer {
public:
    struct Progress {
        bool passEnded = false;  // the playhead reached the end of a pass
        double leftover = 0;     // seconds not used because the pass ended
    };

    // Starts `clip` from its beginning; `passes` 0 plays it without end. A null clip counts as an
    // empty clip that has finished at once.
    void Start(std::shared_ptr<const AnimationClip> clip, int passes);
    // Freezes the playhead where it stands.
    void Stop() { playing_ = false; }
    // Goes on with a stopped clip that has not finished; false (and nothing) otherwise.
    bool Resume();

    // Moves the playhead by `seconds`, at most to the end of the current pass, and calls the
    // listeners of every event it passes: an event fires once per pass, an event at 0 when the
    // pass begins to move, one at the end when it is reached. If a listener starts another clip,
    // the step ends there.
    Progress Advance(double seconds);
    // Advances through as many passes as `seconds` cover.
    void Run(double seconds);
    // Writes the pose at the playhead, if it moved since the last write.
    void Apply(GameObject& root);

    int AddEventListener(std::string name, std::function<void()> listener, const Object* owner = nullptr);
    void RemoveEventListener(int id);
    // A Float track of that channel name calls `set` with its value.
    void BindChannel(std::string name, std::function<void(float)> set);

    const AnimationClip* clip() const { return clip_.get(); }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    double time() const { return time_; }
    int completedPasses() const { return completedPasses_; }
    int passes() const { return passes_; }
    // Changes each time a clip starts, so a caller can tell that a listener replaced it.
    unsigned generation() const { return generation_; }

private:
    void FireEvents(double after, double upTo);
    void Resolve(GameObject& root);

    std::shared_ptr<const AnimationClip> clip_;
    int passes_ = 1;
    int completedPasses_ = 0;
    double time_ = 0;
    double eventMark_ = -1;  // events after this time and up to the playhead have fired this pass
    bool playing_ = false;
    bool finished_ = false;
    bool dirty_ = false;
    unsigned generation_ = 0;

    unsigned resolvedGeneration_ = 0;
    std::vector<Handle<GameObject>> targets_;  // one per track; empty where the path was not found
    // Per track, the turn it last set and the rotation that gave: a held turn is not worked
    // out from Euler angles again while nothing else has turned the target.
    struct AppliedTurn {
        float value = 0;
        glm::quat rotation{0, 0, 0, 0};  // matches no real rotation
        glm::vec2 tilt{0};               // the x and y angles it kept
    };
    std::vector<AppliedTurn> turns_;

    std::unordered_map<std::string, Signal> events_;
    std::unordered_map<int, std::pair<std::string, int>> listeners_;  // our id: event name, signal id
    int nextListenerId_ = 1;
    std::unordered_map<std::string, std::function<void(float)>> channels_;
};

}  // namespace kippo::platform
