#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// Removes its object `Life` seconds after it is switched on, without a fade. Every switch-on
// schedules its own removal: switched off and on again before its time, the first one still
// stands and a second follows.
class SelfDestroy : public platform::Component {
public:
    bool autoDestroy = true;
    float Life = 0;

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
