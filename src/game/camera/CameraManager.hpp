#pragma once

#include "game/camera/CameraLead.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/anim/CameraShake.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Routine.hpp"

namespace kippo::game {

// The level camera's glue: it follows the ball from the level's start, lets go when the level
// ends, picks the ball up again a moment after a revive or a ball switch, and shakes on request
// (bombs, the boss). After a revive it cuts to the revived ball at once (on the next frame, once
// the level has made it), still under the level-failed menu, so the player never watches an
// empty pit or a late pan; the following itself starts 0.5 s after the revive, as before.
// The lead grows with the ball's speed and the view widens a little at high speed (CameraLead);
// a revive and a new level start from the usual lead and view. The camera only watches: nothing
// the ball or the level does depends on where it looks.
// Lives on the object of the camera rig and its shake.
class CameraManager : public platform::Component {
public:
    // How far ahead of the ball the camera aims at a roll, so the player sees more of what lies
    // ahead. A level's first frame and a revive are framed with the same lead, so the camera
    // does not jump.
    static constexpr glm::vec2 kBallLead = CameraLead::Tuning{}.rest;

    platform::Handle<platform::CameraRig> mainCamera;  // looked up when enabled
    platform::Handle<platform::CameraShake> shake;     // looked up when enabled

    // Follows the first ball found in the order of DataCentre::Balls, aiming the lead ahead of
    // it. Targets already held are kept; with no ball in the scene nothing changes.
    void SetTarget();
    // Follows `target` alone.
    void SetTarget(platform::GameObject& target);
    void ShakeCamera();

    void OnLevelStart();
    void OnLevelCompleted();
    void OnLevelFailed();
    void OnLevelRevive();
    void OnSwitchBall();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void DropTargets();
    void Follow(platform::GameObject* ball);
    bool BallFrozen() const;
    platform::Routine CutToRevivedBall();

    CameraLead lead_;
    platform::Handle<platform::GameObject> ball_;  // the ball followed with the lead
    // The ball's speed in the world, measured over each physics step from where it went, so a
    // cart's or a lift's ride counts too.
    glm::vec2 ballVelocity_{0};
    glm::vec2 ballWas_{0};
    bool ballMeasured_ = false;
};

}  // namespace kippo::game
