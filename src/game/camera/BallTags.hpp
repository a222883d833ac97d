#pragma once

#include <string_view>

#include "game/state/DataCentre.hpp"
#include "platform/scene/GameObject.hpp"

namespace kippo::game {

// The player is known everywhere by its tag: one of the names of DataCentre::Balls.
struct BallTags {
    static bool IsBall(const platform::GameObject& object) {
        for (const std::string& name : DataCentre::Balls) {
            if (object.CompareTag(name)) return true;
        }
        return false;
    }
};

}  // namespace kippo::game
