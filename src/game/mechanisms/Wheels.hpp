#pragma once

#include <vector>

#include "game/mechanisms/ZoObjectRotate.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// The wheels of a mover: switched on while it moves, off while it stands.
using WheelList = std::vector<platform::Handle<ZoObjectRotate>>;

inline void SpinWheels(const WheelList& wheels, bool value) {
    for (const auto& wheel : wheels) {
        if (ZoObjectRotate* spinner = wheel.Get()) spinner->SetEnabled(value);
    }
}

}  // namespace kippo::game
