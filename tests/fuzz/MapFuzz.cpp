// Feeds the level-map loader with arbitrary text, as a hostile or broken .tmj would reach it.
//
// Besides the sanitizers it checks the loader's promises for a map it accepts: every placed
// point and size lies within what a level can hold, the map holds no more objects than a level
// can, and every ground outline goes through the physics' polygon split as the level build
// would send it.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "content/levels/LevelLimits.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "platform/physics/PolygonShapes.hpp"

namespace {

using kippo::content::LevelLimits;

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kippo::content::LevelMapLoad load = kippo::content::LevelMapLoader::LoadText(text, "fuzz.tmj");
    Check(load.ok() == load.map.has_value());
    Check(load.ok() || !load.errors.front().message.empty());
    if (!load.map) return 0;
    const kippo::content::LevelMap& map = *load.map;
    Check(map.objects.size() + map.ground.size() <= static_cast<std::size_t>(LevelLimits::kObjects));
    for (const kippo::content::LevelObject& object : map.objects) {
        std::vector<glm::vec2> points = object.outline;
        points.push_back(object.position);
        Check(LevelLimits::CoordinateProblem(points).empty());
        // A size spans two coordinates at most.
        Check(LevelLimits::CoordinateProblem({object.size * 0.5f}).empty());
    }
    for (const kippo::content::GroundShape& ground : map.ground) {
        Check(LevelLimits::CoordinateProblem(ground.outline).empty());
        kippo::platform::polygon::SplitIntoConvexParts(ground.outline);
    }
    return 0;
}
