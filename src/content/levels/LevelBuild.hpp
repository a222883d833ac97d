#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/levels/LevelMap.hpp"

namespace kippo::platform {
class Component;
class Engine;
class GameObject;
}  // namespace kippo::platform

namespace kippo::content {

// One level map being turned into scene objects under its level object. Every object is made
// in one build batch, so nothing wakes (and nothing is destroyed) until the build is over: the
// pointers below stay valid while it runs.
struct LevelBuild {
    LevelBuild(platform::Engine& engine, const LevelMap& map, platform::GameObject& root)
        : engine(engine), map(map), root(root) {}

    platform::Engine& engine;
    const LevelMap& map;
    platform::GameObject& root;  // the level object
    int nonJumpableLayer = -1;

    std::unordered_map<int, platform::GameObject*> made;  // by map object id
    // The component a switch zone turns on and off, by map object id: a mechanism's own.
    std::unordered_map<int, platform::Component*> switches;
    // Links between objects, run once every object exists (a falling block and its trigger).
    std::vector<std::function<void()>> links;
    // The level scene's camera manager, for the camera zones: looked up once, when first needed.
    platform::Component* camera = nullptr;
    bool cameraLooked = false;
    // Faults found while building: the level is not played.
    std::vector<std::string> problems;
    // Things worth telling the designer that do not stop the level; each said once.
    std::set<std::string> warnings;

    platform::GameObject* Made(int id) const {
        auto it = made.find(id);
        return it == made.end() ? nullptr : it->second;
    }
    // "assets/levels/e1/l02.tmj: object 17 (Level/FallingBlock): <what>"
    void Problem(const LevelObject& object, const std::string& what) {
        problems.push_back(map.file + ": object " + std::to_string(object.id) + " (" + object.templateName +
                           "): " + what);
    }
};

}  // namespace kippo::content
