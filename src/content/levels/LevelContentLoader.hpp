#pragma once

#include <string>
#include <vector>

#include "content/levels/LevelMap.hpp"
#include "content/levels/LevelObjectBuilders.hpp"

namespace kippo::platform {
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

struct LevelContent {
    std::vector<std::string> problems;  // each names the file and the object; empty when built
    std::vector<std::string> warnings;
    platform::GameObject* session = nullptr;  // the object holding the level's session
    int objectCount = 0;                      // scene objects made, the session's included
    bool ok() const { return problems.empty(); }
};

// Turns a checked level map into scene objects under its level object: the static ground
// (a box or polygon collider per shape, on the layer and with the tag the map gives), then
// each placed object by the builder of its template, then the links between them, and last
// the session object holding ZoLevel, ZoTimeAttackLevel or ZoFinalLevel by the map's kind,
// with its starting point, respawn points and star total. Everything wakes together when
// the build is over, the session last, so the level starts with its whole content enabled.
//
// A fault found while building (a template without a builder, a link that cannot be made)
// leaves nothing behind: no object of the build is kept and the level does not start.
class LevelContentLoader {
public:
    static LevelContent Build(platform::Engine& engine, const LevelMap& map, platform::GameObject& levelObject,
                              const LevelObjectBuilders& builders = LevelObjectBuilders::Standard());
};

}  // namespace kippo::content
