#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Easing.hpp"
#include "platform/anim/TimeStep.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class GameObject;

enum class LoopType {
    None,      // one run
    Restart,   // every run starts again from the start point
    PingPong,  // runs alternate there and back
};
// Level maps write "none", "loop" and "pingPong".
std::optional<LoopType> LoopTypeFromName(std::string_view name);

// Axes of a move: Self works on the local pose (a move-by offset is taken along the object's own
// axes as it stood when the move began; a move-to target is a local position); World works on
// the world pose and the scene's axes.
enum class TweenSpace { Self, World };

// The named arguments of a tween, in a form that reads like them:
//     Tween::MoveBy(platform, {0, 3, 0}, {.time = 2, .delay = 0.5, .ease = Ease::InOutSine,
//                                         .loopType = LoopType::PingPong});
struct TweenOptions {
    double time = 1;   // seconds of one run; 0 or less jumps to the end at the first step
    double delay = 0;  // seconds before the first run; the start point is taken when it ends
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::None;
    int loops = 0;  // runs of a looping tween; 0: without end. Ignored with LoopType::None
    TweenSpace space = TweenSpace::Self;
    TimeStep step = TimeStep::Frame;
    std::function<void()> onComplete;  // after the last run; never for an endless loop or a kill
    std::function<void()> onUpdate;    // after each write of the value, the last one included
};

// One tween: a component that drives a transform (or a float) of its object over game time and
// removes itself when done. While it runs it owns what it drives: each step writes the value from
// the start point and the curve, so a finished move stands exactly at start + offset. It stops with
// its object (destroyed: gone; deactivated: it waits) and ignores everything else, a level pause
// included. Make tweens only through the static functions; hold the result as a handle.
class Tween : public Component {
public:
    enum class Kind { MoveBy, MoveTo, RotateBy, ScaleTo, Value };

    static Handle<Tween> MoveBy(GameObject& object, glm::vec3 offset, TweenOptions options = {});
    static Handle<Tween> MoveTo(GameObject& object, glm::vec3 position, TweenOptions options = {});
    // Euler degrees about the object's own axes, added over the run (720 about z: two turns).
    static Handle<Tween> RotateBy(GameObject& object, glm::vec3 degrees, TweenOptions options = {});
    static Handle<Tween> ScaleTo(GameObject& object, glm::vec3 scale, TweenOptions options = {});
    // Drives a float from `from` to `to` through `set`; the tween lives on `owner`.
    static Handle<Tween> Value(GameObject& owner, float from, float to, std::function<void(float)> set,
                               TweenOptions options = {});
    // Stops every tween on the object where it stands, without completion.
    static void KillAll(GameObject& object);

    Tween(Kind kind, glm::vec3 to, TweenOptions options);

    // Stops the tween. With `complete`, it first jumps to the end of its last run and calls
    // onComplete (an endless loop jumps to the end of its current run, without the call).
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool paused() const { return paused_; }
    bool finished() const { return finished_; }
    Kind kind() const { return kind_; }
    int completedRuns() const { return completedRuns_; }

    void FixedUpdate() override;
    void Update() override;

private:
    void Advance(double seconds);
    void Begin();
    void ApplyAt(double fraction);
    void Finish(bool callComplete);
    int TotalRuns() const;  // 0: without end
    bool Forward(int run) const;

    Kind kind_;
    TweenOptions options_;
    glm::vec3 to_;            // as given: the offset, position, angles, scale or (x) the end value
    glm::vec3 from_{0};       // taken when the first run begins
    glm::vec3 target_{0};     // where a run ends
    glm::quat startRotation_{1, 0, 0, 0};
    std::function<void(float)> set_;

    double waited_ = 0;
    double runTime_ = 0;
    int completedRuns_ = 0;
    bool begun_ = false;
    bool paused_ = false;
    bool finished_ = false;
};

}  // namespace kippo::platform
