#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A plain holder of one editor-set number for the objects beside it: on a ball panel of the
// HUD it is the id of the panel's ball.
class DummyIntValue : public platform::Component {
public:
    int value = 0;
};

}  // namespace kippo::game
