/*
 * Works out a camera view that visits each target and then returns to its rest position. Play
 * picks the rig and records the start; Step turns the time into a phase and gives the centre, zoom
 * and letterbox for it. Step only reports that the end is reached, while Finish, Stop and
 * OnDisable clear the playing state.
 */
#include "platform/anim/CameraCinematic.hpp"

#include <algorithm>

#include "platform/anim/CameraRig.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// Summed phase starts carry rounding errors; without this slack a phase could last one step too
// long.
constexpr double kTimeTolerance = 1e-9;

glm::vec2 Mix(glm::vec2 from, glm::vec2 to, double f) {
    // Gives the exact end value, which the sum below may miss by float rounding.
    if (f == 1) return to;
    return from + (to - from) * static_cast<float>(f);
}

float Mix(float from, float to, double f) {
    if (f == 1) return to;
    return from + (to - from) * static_cast<float>(f);
}

}  // namespace

double CameraCinematic::totalDuration() const {
    double total = 0;
    for (size_t phase = 0; phase <= 2 * targets.size(); ++phase) total += PhaseDuration(phase);
    return total;
}

// With two targets, phases 0 and 2 ease in, 1 and 3 hold, and 4 is the way back. Without targets,
// phase 0 is the way back. Negative durations count as 0.
double CameraCinematic::PhaseDuration(size_t phase) const {
    if (phase >= 2 * targets.size()) return std::max(0.0, endDuration);
    const CinematicTarget& target = targets[phase / 2];
    return std::max(0.0, phase % 2 == 0 ? target.easeInDuration : target.holdDuration);
}

// Remembers the last position seen, so the view still has a place to go once the object is gone.
// Play sizes lastKnown_, so the index must fit the targets of that moment.
glm::vec2 CameraCinematic::TargetPosition(size_t index) {
    if (GameObject* object = targets[index].object.Get()) lastKnown_[index] = glm::vec2(object->transform().position());
    return lastKnown_[index];
}

float CameraCinematic::TargetZoom(size_t index) const { return targets[index].zoom > 0 ? targets[index].zoom : 1.0f; }

void CameraCinematic::Play() {
    if (playing_) {
        Log::Warning("cinematic \"" + gameObject().name() + "\" is already playing");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("cinematic \"" + gameObject().name() + "\" cannot play: it is not active");
        return;
    }
    CameraRig* camera = rig.Get() ? rig.Get() : engine().FindObjectOfType<CameraRig>();
    if (!camera) {
        Log::Warning("cinematic \"" + gameObject().name() + "\" cannot play: no camera rig");
        return;
    }
    for (const CinematicTarget& target : targets) {
        if (target.zoom <= 0)
            Log::Warning("cinematic \"" + gameObject().name() + "\": a zoom of " + std::to_string(target.zoom) +
                         " is taken as 1");
    }
    inUse_ = camera;
    playing_ = true;
    startTime_ = phaseStart_ = engine().time().time;
    phase_ = 0;
    fromZoom_ = 1;
    lastKnown_.assign(targets.size(), glm::vec2(0));
    // Asks for every target now, so that one lost before its turn still has a position.
    for (size_t i = 0; i < targets.size(); ++i) TargetPosition(i);
    camera->BeginCinematic(*this);
    fromCentre_ = camera->centre();
    started.Emit();
}

CameraCinematic::View CameraCinematic::Step(double now, glm::vec2 rest) {
    const size_t last = 2 * targets.size();  // the way back
    // Pass every phase that is over; each next phase starts from where the last one left the view.
    while (phase_ <= last && now - phaseStart_ + kTimeTolerance >= PhaseDuration(phase_)) {
        if (phase_ < last) {
            fromCentre_ = TargetPosition(phase_ / 2);
            fromZoom_ = TargetZoom(phase_ / 2);
        }
        // Moves by the planned length, not to `now`, so overshot time counts in the next phase:
        // 1.2 s into phases of 1 and 0.5 is 0.2 into the second.
        phaseStart_ += PhaseDuration(phase_);
        ++phase_;
    }
    View view;
    if (phase_ > last) {
        view.centre = rest;
        view.done = true;
        return view;
    }
    double duration = PhaseDuration(phase_);
    double u = duration > 0 ? (now - phaseStart_) / duration : 1;
    if (phase_ == last) {
        double f = Easing::Evaluate(gentle ? Ease::InOutSine : endEase, u);
        view.centre = Mix(fromCentre_, rest, f);
        view.zoom = gentle ? 1.0f : Mix(fromZoom_, 1.0f, f);
    } else if (phase_ % 2 == 0) {
        size_t i = phase_ / 2;
        double f = Easing::Evaluate(gentle ? Ease::InOutSine : targets[i].ease, u);
        view.centre = Mix(fromCentre_, TargetPosition(i), f);
        view.zoom = gentle ? 1.0f : Mix(fromZoom_, TargetZoom(i), f);
    } else {
        view.centre = TargetPosition(phase_ / 2);
        view.zoom = gentle ? 1.0f : TargetZoom(phase_ / 2);
    }
    if (useLetterbox) {
        // The bars follow the nearer end of the cinematic: with a total of 10 and a
        // letterboxDuration of 2, elapsed 1 gives 0.5, 5 gives 2.5 cut to 1, and 9.5 gives 0.25.
        double elapsed = now - startTime_;
        double share = letterboxDuration > 0
                           ? std::min(elapsed, totalDuration() - elapsed) / letterboxDuration
                           : 1.0;
        view.letterbox = std::clamp(letterboxAmount, 0.0f, 1.0f) * static_cast<float>(std::clamp(share, 0.0, 1.0));
    }
    return view;
}

void CameraCinematic::Finish() {
    // Cleared before the signal, so a listener may call Play again.
    playing_ = false;
    inUse_.Reset();
    finished.Emit();
}

void CameraCinematic::Stop() {
    if (!playing_) return;
    if (CameraRig* camera = inUse_.Get()) camera->EndCinematic(*this);
    Finish();
}

void CameraCinematic::OnDisable() {
    if (!playing_) return;
    // Unlike Stop, this way out emits no finished signal.
    playing_ = false;
    if (CameraRig* camera = inUse_.Get()) camera->EndCinematic(*this);
    inUse_.Reset();
}

}  // namespace kippo::platform
