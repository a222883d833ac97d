#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// Swaps two sets of level objects: UpdateData takes `Deactivate` away and brings `Activate` in;
// ResetReset undoes it. Other components, controls or zones call them.
class ToggleActivate : public platform::Component {
public:
    std::vector<platform::Handle<platform::GameObject>> Activate;
    std::vector<platform::Handle<platform::GameObject>> Deactivate;

    void UpdateData();
    void ResetReset();
};

}  // namespace kippo::game
