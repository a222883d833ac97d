#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/Easing.hpp"
#include "platform/anim/Signal.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class CameraRig;
class GameObject;

struct CinematicTarget {
    Handle<GameObject> object;
    double easeInDuration = 1;  // seconds to travel from the previous view to this target
    double holdDuration = 1;    // seconds spent on it (following it if it moves)
    float zoom = 1;             // 2 shows half the height the camera shows at rest
    Ease ease = Ease::InOutSine;
};

// A scripted camera move: it takes the camera from its rig, travels through its targets in order
// (ease in, hold), then glides back to where the rig is following over `endDuration`, with
// letterbox bars sliding in at the start and out at the end. "started" is raised by Play,
// "finished" when the camera is back (or by Stop). Switching the component or its object off
// mid-way gives the camera back at once, without "finished". Timing is game time of the frame,
// stepped by the rig after each frame.
class CameraCinematic : public Component {
public:
    std::vector<CinematicTarget> targets;
    double endDuration = 1;
    Ease endEase = Ease::InOutSine;
    // Softer for players who ask for less motion: every leg eases smoothly in and out (no
    // overshoot, no snap) and the view keeps its zoom; the timing and the signals stay the same.
    bool gentle = false;
    bool useLetterbox = true;
    float letterboxAmount = 1;       // 0..1, the Camera's letterbox while the bars are fully in
    double letterboxDuration = 0.5;  // seconds the bars take to slide in, and out
    Handle<CameraRig> rig;           // empty: the first active rig of the scene

    Signal started;
    Signal finished;

    // Starts the cinematic; logged and ignored when it is already playing, when this component is
    // not active, or when there is no rig to take over.
    void Play();
    void Stop();
    bool playing() const { return playing_; }
    double totalDuration() const;

    // --- stepped by CameraRig ---
    struct View {
        glm::vec2 centre;
        float zoom = 1;
        float letterbox = 0;
        bool done = false;
    };
    View Step(double now, glm::vec2 rest);
    void Finish();
    void Abandon() {
        playing_ = false;
        inUse_.Reset();
    }

    void OnDisable() override;

private:
    double PhaseDuration(size_t phase) const;
    glm::vec2 TargetPosition(size_t index);
    float TargetZoom(size_t index) const;

    bool playing_ = false;
    Handle<CameraRig> inUse_;
    double startTime_ = 0;
    double phaseStart_ = 0;
    size_t phase_ = 0;  // 2i: easing to target i, 2i + 1: holding it, 2n: the way back
    glm::vec2 fromCentre_{0};
    float fromZoom_ = 1;
    std::vector<glm::vec2> lastKnown_;  // where each target was last seen, if it vanishes
};

}  // namespace kippo::platform
