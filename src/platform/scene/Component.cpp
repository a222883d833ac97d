/*
 * Passes a component's requests on to the engine, reached through the owning object. Routines and
 * delayed calls are kept by the engine under the component's address, so owner_ has to be set
 * before these methods are used.
 */
#include "platform/scene/Component.hpp"

#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::platform {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

// Awake must have been reached as well: an enabled component on an active object still reads as
// inactive before that.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && awoken_; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // enabled_ is already changed here because ActivateComponent turns away a component whose flag
    // is off.
    if (enabled) {
        engine().ActivateComponent(*this);
    } else {
        engine().DeactivateComponent(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { engine().StopRoutine(*this, id); }

void Component::StopAllRoutines() { engine().StopRoutines(*this); }

void Component::Invoke(std::string name, double delay, std::function<void()> call) {
    // An interval of -1 means once: RunDueCalls repeats only intervals above zero.
    engine().ScheduleCall(*this, std::move(name), delay, -1, std::move(call));
}

void Component::InvokeRepeating(std::string name, double delay, double interval, std::function<void()> call) {
    engine().ScheduleCall(*this, std::move(name), delay, interval, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { engine().CancelCalls(*this, name, false); }

void Component::CancelInvoke() { engine().CancelCalls(*this, {}, true); }

bool Component::IsInvoking(std::string_view name) const { return engine().HasCall(*this, name); }

void Routine::promise_type::unhandled_exception() {
    // The game's flow never throws; a routine that does is a programming fault.
    std::terminate();
}

}  // namespace kippo::platform
