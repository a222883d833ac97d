#pragma once

#include "platform/anim/CameraCinematic.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// A trigger zone that plays a camera cinematic the first time the ball enters it. Play stops
// while the camera moves ("CameraCinematic") and resumes when it is back ("LevelResume"). The
// zone's box collider is removed when the cinematic starts, so it plays only once.
class CenematicPlayer : public platform::Component {
public:
    // On an object of its own, inactive until played.
    platform::Handle<platform::CameraCinematic> cenmatics;

    void Play();
    void OnStarted();
    void OnEnded();

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;

private:
    int startedListener_ = 0;
    int finishedListener_ = 0;
};

}  // namespace kippo::game
