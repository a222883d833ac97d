#pragma once

#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {
class Image;
}

namespace kippo::content {

// The power button's charge as the player sees it. While the ball's power cools down, a dark
// wedge over the button's face shrinks clockwise as the power comes back and a gold ring round
// it fills up; the button gives a little pop when the power is ready again. A tap the ball does
// not take (during the cool-down, or Aqua's out of water) does nothing in the game; here it is
// answered with a short shake of the button and a soft "not yet" sound, so the player knows the
// tap was heard. Only a look: the move runs exactly as it would without it.
class PowerButtonCharge : public platform::Component {
public:
    static constexpr const char* kNotReadySound = "PowerNotReady";
    static constexpr double kShakeTime = 0.3;
    static constexpr double kPopTime = 0.25;

    platform::Handle<platform::GameObject> face;  // shaken and popped
    platform::Handle<platform::Image> shade;      // the wedge of the time left, over the face
    platform::Handle<platform::Image> ring;       // fills up as the power comes back
    double coolDown = 1;                          // seconds: the ball's own cool-down

    // The button's press: runs the special move, then answers a tap the ball did not take.
    void Press(const std::function<void()>& move);

    // How far the power has come back: 0 just taken, 1 ready.
    float charge() const;
    // A "not ready" shake is under way.
    bool shaking() const;

protected:
    void OnEnable() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
    void NotReady();

    double takenAt_ = -1;   // game time the power was last taken through this button
    double shakenAt_ = -1;  // game time of the last "not ready" answer
    double readyAt_ = -1;   // game time the power last came back
    bool cooling_ = false;  // as the last Show saw it
    float faceX_ = 0;       // the face's own place, which a shake leaves and comes back to
    bool faceXKnown_ = false;
};

}  // namespace kippo::content
