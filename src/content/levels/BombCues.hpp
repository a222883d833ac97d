#pragma once

#include <limits>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {
class ZoBallInterface;
class Zo_DonutBomb;
}  // namespace kippo::game

namespace kippo::content {

// Lets a player read a waiting bomb's jump before it comes. Its chevrons (EnemyLook::BombAim)
// lean the way it would jump now, given which side of it the ball is on: straight up, towards
// the ball, or away from it, as far over as its sideways share takes it. Once it has jumped they
// go, and once it is armed its spark flares: the next thing it touches sets it off. Only a look:
// it reads the bomb and the ball and moves nothing but its own pictures.
class BombCues : public platform::Component {
public:
    platform::Handle<game::Zo_DonutBomb> bomb;
    platform::Handle<platform::GameObject> aim;
    platform::Handle<platform::GameObject> spark;

    static constexpr float kTurnSpeed = 240;  // degrees a second the chevrons swing round at

    // The lean of the jump, in degrees anticlockwise from straight up, that a bomb of
    // `bounceAngle` takes at a ball on its left (or right).
    static float JumpLean(float bounceAngle, bool ballOnLeft);
    // How many chevrons tell a jump that rises `height` metres: 1 (a hop) to 3.
    static int Chevrons(float height);

protected:
    void Update() override;

private:
    platform::Handle<game::ZoBallInterface> ball_;
    float lean_ = 0;
    bool leaned_ = false;  // the chevrons have been turned once: from then on they swing
    float shownLean_ = std::numeric_limits<float>::quiet_NaN();  // the lean they were last turned to
};

}  // namespace kippo::content
