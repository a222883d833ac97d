/*
 * Runs a table of named states on one keyframe player. Entering a state starts its clip, and each
 * Advance tries the transitions, moves the player, tries them again at the end of a pass, and then
 * writes the pose once. Parameters and triggers are only stored when set and take effect when the
 * next step tests them, while Play changes the state inside the call.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>

#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// Transitions taken in one step at most; clips that end at once must not chain for ever.
constexpr int kMaxTransitionsPerStep = 8;

}  // namespace

void Animator::OnEnable() {
    triggers_.clear();
    EnterEntry();
}

void Animator::EnterEntry() {
    // Stays -1 when the controller is null or its entry state is unknown; Advance then returns
    // early and Scale gives 0.
    current_ = -1;
    active_ = controller;
    if (!active_) return;
    // The pointer is only compared, so switching on again with the same controller does not repeat
    // its warnings.
    if (checked_ != active_.get()) {
        checked_ = active_.get();
        for (const std::string& problem : active_->Problems())
            Log::Warning("animator \"" + gameObject().name() + "\": " + problem);
    }
    Enter(active_->entryState);
}

void Animator::SetTrigger(std::string_view name) {
    CheckParameter(name);
    triggers_.insert(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }

void Animator::SetBool(std::string_view name, bool value) {
    CheckParameter(name);
    bools_[std::string(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    CheckParameter(name);
    floats_[std::string(name)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0.0f : it->second;
}

// A name enters warned_ only if no transition uses it, so it is logged once per Animator, even
// after a controller swap. The callers store the value either way.
void Animator::CheckParameter(std::string_view name) {
    // A name no transition tests is a typo in content more often than not; say so once.
    if (!active_ || active_->UsesParameter(name) || !warned_.insert(std::string(name)).second) return;
    Log::Warning("animator \"" + gameObject().name() + "\": no transition tests \"" + std::string(name) + "\"");
}

void Animator::Play(std::string_view state) { Enter(state); }

std::string_view Animator::currentState() const {
    if (!active_ || current_ < 0) return "";
    return active_->states()[static_cast<size_t>(current_)].name;
}

bool Animator::Enter(std::string_view name) {
    if (!active_) return false;
    const auto& states = active_->states();
    auto it = std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    if (it == states.end()) {
        Log::Warning("animator \"" + gameObject().name() + "\" has no state \"" + std::string(name) + "\"");
        return false;
    }
    current_ = static_cast<int>(it - states.begin());
    player_.Start(it->clip, it->loop ? 0 : 1);
    return true;
}

double Animator::Scale() const {
    if (!active_ || current_ < 0) return 0;
    return std::max(0.0f, speed) * std::max(0.0f, active_->states()[static_cast<size_t>(current_)].speed);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    switch (c.kind) {
        case AnimatorCondition::Kind::Trigger: return triggers_.contains(c.parameter);
        case AnimatorCondition::Kind::IsTrue: return GetBool(c.parameter);
        case AnimatorCondition::Kind::IsFalse: return !GetBool(c.parameter);
        case AnimatorCondition::Kind::Greater: return GetFloat(c.parameter) > c.threshold;
        case AnimatorCondition::Kind::Less: return GetFloat(c.parameter) < c.threshold;
    }
    return false;
}

bool Animator::TryTransition(bool passEnded) {
    std::string_view here = currentState();
    for (const AnimatorTransition& t : active_->transitions()) {
        // An empty `from` would match again in every step and keep restarting its own target, so
        // that case is skipped. A named state may lead to itself, which restarts its clip.
        if (t.from.empty() ? t.to == here : t.from != here) continue;
        // finished() keeps the end of a clip that does not loop usable in later steps, for
        // instance when a trigger arrives after it.
        if (t.atEnd && !passEnded && !player_.finished()) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); }))
            continue;
        for (const AnimatorCondition& c : t.conditions) {
            if (c.kind == AnimatorCondition::Kind::Trigger) triggers_.erase(c.parameter);
        }
        return Enter(t.to);
    }
    return false;
}

void Animator::Advance(double seconds) {
    // A controller swapped while running starts over at its own entry.
    if (controller != active_) EnterEntry();
    if (!active_ || current_ < 0) return;
    TryTransition(false);
    double scale = Scale();
    double remaining = seconds * scale;
    for (int taken = 0; taken < kMaxTransitionsPerStep && remaining >= 0;) {
        // A listener called by the player may start another clip through Play. The progress then
        // belongs to the replaced clip, so the step ends.
        const unsigned generation = player_.generation();
        AnimationPlayer::Progress progress = player_.Advance(remaining);
        if (player_.generation() != generation || !progress.passEnded) break;
        // Time left over after the pass goes on in whatever plays next, at its own speed.
        double realLeft = scale > 0 ? progress.leftover / scale : 0;
        if (TryTransition(true)) {
            // Only transitions count towards the limit; a looping clip uses up time in each pass,
            // and one without length breaks out below.
            ++taken;
        } else if (!player_.playing() || !player_.clip() || player_.clip()->duration() <= 0) {
            break;
        }
        scale = Scale();
        // At scale 2, 0.4 clip seconds left over are 0.2 real seconds; a next state at scale 0.5
        // moves on by 0.1.
        remaining = realLeft * scale;
        if (remaining <= 0) break;
    }
    player_.Apply(gameObject());
}

}  // namespace kippo::platform
