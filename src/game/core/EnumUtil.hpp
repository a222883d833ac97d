#pragma once

#include <cstdint>

namespace kippo::game {

// The game's shared enumerations. Values are saved and compared as integers.
struct EnumUtil {
    // The five channels of the event bus.
    enum EventTye : std::int32_t {
        GAME_EVENT = 0,
        INPUT_EVENT = 1,
        PLAYER_EVENT = 2,
        LEVEL_EVENT = 3,
        ENEMY_EVENT = 4,
    };
};

}  // namespace kippo::game
