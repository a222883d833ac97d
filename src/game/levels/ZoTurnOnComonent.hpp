#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Each time a collider whose object's tag is in `tags` enters its trigger, sets the enabled
// setting of every component of `component` to State.
class ZoTurnOnComonent : public platform::Component {
public:
    bool State = true;
    std::vector<std::string> tags;
    std::vector<platform::Handle<platform::Component>> component;

protected:
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
