#pragma once

#include <string_view>

#include "game/state/DataCentre.hpp"
#include "platform/scene/Engine.hpp"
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

// The ball in play: the first active object tagged with a name of DataCentre::Balls, in list
// order (during a switch, when two are there, the first in the list); null when there is none.
inline platform::GameObject* FindBallInPlay(const platform::Engine& engine) {
    for (const std::string& name : DataCentre::Balls) {
        if (platform::GameObject* ball = engine.FindWithTag(name)) return ball;
    }
    return nullptr;
}

}  // namespace kippo::game
