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
    // The kind of the level in play.
    enum LevelType : std::int32_t {
        NORMAL = 0,
        TIME_ATTACK = 1,
        FINAL_STAGE = 2,
    };
    // The steps of the in-level tutorial.
    enum IntroTutorial : std::int32_t {
        NONE = 0,
        LEFT_PRESSED = 1,
        RIGHT_PRESSED = 2,
        SELECT_STONY = 3,
        JUMP = 4,
        POWER = 5,
    };
};

}  // namespace kippo::game
