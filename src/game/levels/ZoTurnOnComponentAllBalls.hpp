#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// When the first ball enters its trigger, sets the enabled setting of every component of
// `component` to State, then destroys its own object, so it works once.
class ZoTurnOnComponentAllBalls : public platform::Component {
public:
    bool State = true;
    std::vector<platform::Handle<platform::Component>> component;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
