#pragma once

#include "game/balls/ZoBallInterface.hpp"

namespace kippo::game {

// The first ball: the standard controller, no special move. It leaves the shared special-power
// cool-down as it is, so a move started just before switching to Kippo keeps the power taken.
class Kippo : public ZoBallInterface {
public:
    Kippo() : ZoBallInterface(Traits{}) {}
};

}  // namespace kippo::game
