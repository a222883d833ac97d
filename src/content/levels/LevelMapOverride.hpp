#pragma once

#include <string>

#include "platform/scene/EngineService.hpp"

namespace kippo::content {

// For tests and tools only: when `file` is set, whichever level is played reads this map instead
// of its own, so a test map (assets/levels/test/) can be played and its solution replayed like a
// shipped level. The game never sets it.
class LevelMapOverride : public platform::EngineService {
public:
    explicit LevelMapOverride(platform::Engine&) {}

    std::string file;         // the map read
    std::string displayName;  // how the log names it
};

}  // namespace kippo::content
