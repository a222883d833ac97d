#pragma once

#include <string>

#include "game/camera/CameraManager.hpp"
#include "game/enemies/Zo_DonutBomb.hpp"

namespace kippo::game {

// The solid body of a bomb donut (a child of its object). Once the bomb is armed, the first
// contact blasts it: the effect, a camera shake, "LevelFailed" when it was a ball, and the whole
// bomb gone 0.05 s later. It blasts once, however many things it touches in that step.
class ZoBombMainBody : public platform::Component {
public:
    static constexpr double kRemoveDelay = 0.05;

    std::string BlastEffect;  // template path
    platform::Handle<Zo_DonutBomb> donut;
    platform::Handle<CameraManager> cam;  // found in the scene when enabled

    bool exploded() const { return exploded_; }

protected:
    void OnEnable() override;
    void OnCollisionEnter2D(const platform::Collision& collision) override;

private:
    bool exploded_ = false;
};

}  // namespace kippo::game
