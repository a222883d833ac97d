/*
 * Moves, turns or scales an object, or feeds a float to a setter, as game time passes. The
 * factories attach a component; its frame or physics step hands the elapsed seconds to Advance,
 * which waits out the delay, has Begin capture the start, counts runs and gives ApplyAt a fraction
 * of the way. Values are computed from the captured start instead of being added up, so Begin must
 * come before ApplyAt. Finish ends both a completed tween and a killed one.
 */
#include "platform/anim/Tween.hpp"

#include <algorithm>

#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {
namespace {

// Summed frame times round; a 1 s run at 60 frames a second must end on frame 60.
constexpr double kTimeTolerance = 1e-9;

glm::vec3 Mix(glm::vec3 from, glm::vec3 to, double f) {
    // Float rounding in from + (to - from) can miss the target by a little, so both ends return
    // the given vector itself.
    if (f == 1) return to;  // the end is written exactly, not as from + (to - from)
    if (f == 0) return from;
    return from + (to - from) * static_cast<float>(f);
}

}  // namespace

std::optional<LoopType> LoopTypeFromName(std::string_view name) {
    if (name == "none") return LoopType::None;
    if (name == "loop") return LoopType::Restart;
    if (name == "pingPong") return LoopType::PingPong;
    return std::nullopt;
}

Tween::Tween(Kind kind, glm::vec3 to, TweenOptions options) : kind_(kind), options_(std::move(options)), to_(to) {}

Handle<Tween> Tween::MoveBy(GameObject& object, glm::vec3 offset, TweenOptions options) {
    return object.AddComponent<Tween>(Kind::MoveBy, offset, std::move(options));
}

Handle<Tween> Tween::MoveTo(GameObject& object, glm::vec3 position, TweenOptions options) {
    return object.AddComponent<Tween>(Kind::MoveTo, position, std::move(options));
}

Handle<Tween> Tween::RotateBy(GameObject& object, glm::vec3 degrees, TweenOptions options) {
    return object.AddComponent<Tween>(Kind::RotateBy, degrees, std::move(options));
}

Handle<Tween> Tween::ScaleTo(GameObject& object, glm::vec3 scale, TweenOptions options) {
    return object.AddComponent<Tween>(Kind::ScaleTo, scale, std::move(options));
}

Handle<Tween> Tween::Value(GameObject& owner, float from, float to, std::function<void(float)> set,
                           TweenOptions options) {
    Tween& tween = owner.AddComponent<Tween>(Kind::Value, glm::vec3(to, 0, 0), std::move(options));
    // Begin leaves a Value tween's ends alone, so they are set here; only x carries the float.
    tween.from_ = glm::vec3(from, 0, 0);
    tween.target_ = glm::vec3(to, 0, 0);
    tween.set_ = std::move(set);
    return tween;
}

void Tween::KillAll(GameObject& object) {
    for (Tween* tween : object.GetComponents<Tween>()) tween->Kill();
}

void Tween::FixedUpdate() {
    if (options_.step == TimeStep::Fixed) Advance(engine().time().deltaTime);
}

void Tween::Update() {
    if (options_.step == TimeStep::Frame) Advance(engine().time().deltaTime);
}

void Tween::Begin() {
    begun_ = true;
    Transform& t = transform();
    bool world = options_.space == TweenSpace::World;
    switch (kind_) {
        case Kind::MoveBy:
            from_ = world ? t.position() : t.localPosition();
            // In Self space the offset is turned into the parent's axes: with the object rotated
            // 90 degrees about z, an offset of (1, 0, 0) moves it along the parent's +y.
            target_ = from_ + (world ? to_ : t.localRotation() * to_);
            break;
        case Kind::MoveTo:
            from_ = world ? t.position() : t.localPosition();
            target_ = to_;
            break;
        case Kind::RotateBy:
            startRotation_ = world ? t.rotation() : t.localRotation();
            break;
        case Kind::ScaleTo:
            from_ = t.localScale();
            target_ = to_;
            break;
        case Kind::Value: break;  // set when made
    }
}

void Tween::ApplyAt(double f) {
    Transform& t = transform();
    bool world = options_.space == TweenSpace::World;
    switch (kind_) {
        case Kind::MoveBy:
        case Kind::MoveTo: {
            glm::vec3 p = Mix(from_, target_, f);
            world ? t.SetPosition(p) : t.SetLocalPosition(p);
            break;
        }
        case Kind::RotateBy: {
            // The angles are scaled before they become a quaternion. A 720 degree turn is at 180
            // degrees when f is 0.25, whereas blending between the start and end rotations would
            // show no motion, since they coincide.
            glm::quat turn = Transform::FromEuler(to_ * static_cast<float>(f));
            // The order picks the axes: a turn on the left acts about the scene's axes, one on the
            // right about the object's own.
            world ? t.SetRotation(turn * startRotation_) : t.SetLocalRotation(startRotation_ * turn);
            break;
        }
        case Kind::ScaleTo: t.SetLocalScale(Mix(from_, target_, f)); break;
        case Kind::Value:
            if (set_) set_(Mix(from_, target_, f).x);
            break;
    }
    if (options_.onUpdate) options_.onUpdate();
}

int Tween::TotalRuns() const {
    // A negative loops value also counts as 0, which means without end.
    return options_.loopType == LoopType::None ? 1 : std::max(0, options_.loops);
}

bool Tween::Forward(int run) const { return options_.loopType != LoopType::PingPong || run % 2 == 0; }

void Tween::Advance(double seconds) {
    if (finished_ || paused_) return;
    if (!begun_) {
        waited_ += seconds;
        if (waited_ + kTimeTolerance < options_.delay) return;
        // Time beyond the delay goes into the first run: with a delay of 0.5 and 0.52 waited, the
        // run starts 0.02 s in.
        seconds = std::max(0.0, waited_ - options_.delay);
        Begin();
    }
    if (options_.time <= 0) {  // nothing to spread over: jump to the end of one run
        ApplyAt(1);
        completedRuns_ = 1;
        Finish(true);
        return;
    }
    runTime_ += seconds;
    // One long step can end several runs: with a time of 0.5, a step of 1.2 completes two and
    // leaves 0.2 in the third.
    while (runTime_ + kTimeTolerance >= options_.time) {
        ++completedRuns_;
        if (TotalRuns() > 0 && completedRuns_ >= TotalRuns()) {
            // A ping-pong of two runs ends on run 1, which goes back, so it stops at fraction 0,
            // the start point.
            ApplyAt(Forward(completedRuns_ - 1) ? 1 : 0);
            Finish(true);
            return;
        }
        // The tolerance can end a run slightly early, which would leave a tiny negative time
        // without the clamp.
        runTime_ = std::max(0.0, runTime_ - options_.time);
    }
    double u = runTime_ / options_.time;
    // A run going back evaluates the curve at 1 - u, so it retraces the way out in reverse instead
    // of easing afresh.
    ApplyAt(Easing::Evaluate(options_.ease, Forward(completedRuns_) ? u : 1 - u));
}

void Tween::Kill(bool complete) {
    if (finished_) return;
    if (complete) {
        // During the delay no start has been captured yet, and ApplyAt needs it.
        if (!begun_) Begin();
        int lastRun = TotalRuns() > 0 ? TotalRuns() - 1 : completedRuns_;
        ApplyAt(Forward(lastRun) ? 1 : 0);
        Finish(TotalRuns() > 0);
        return;
    }
    Finish(false);
}

void Tween::Finish(bool callComplete) {
    // Set before the callback runs, so a Kill made from inside it returns at once.
    finished_ = true;
    engine().Destroy(*this);
    if (callComplete && options_.onComplete) {
        // The callback may start the next tween on this object; keep ours out of its way.
        std::function<void()> done = std::move(options_.onComplete);
        done();
    }
}

}  // namespace kippo::platform
