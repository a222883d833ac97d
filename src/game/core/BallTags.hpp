#pragma once

#include <string_view>

#include "game/state/DataCentre.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

// The game knows the player by tag: an object is a ball when its tag is one of the names of
// DataCentre::Balls, tested in list order.
inline bool IsBallTag(std::string_view tag) {
    for (const std::string& name : DataCentre::Balls) {
        if (name == tag) return true;
    }
    return false;
}

inline bool IsBall(const platform::GameObject& object) {
    return IsBallTag(object.tag());
}

}  // namespace kippo::game
