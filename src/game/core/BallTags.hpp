#pragma once

#include <string>

#include "game/state/DataCentre.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

// The game knows the player by tag: an object is a ball when its tag is one of the names of
// DataCentre::Balls, tested in list order.
inline bool IsBall(const platform::GameObject& object) {
    for (const std::string& name : DataCentre::Balls) {
        if (object.CompareTag(name)) return true;
    }
    return false;
}

}  // namespace kippo::game
