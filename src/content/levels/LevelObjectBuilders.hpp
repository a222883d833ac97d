#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/levels/LevelBuild.hpp"

namespace kippo::content {

// Makes the scene objects of one placed object of a level map, as children of the level
// object, and returns its main object (null when it made nothing). The map has been checked:
// every field of the object's template is there with its type. A builder may queue links to
// other objects in `build.links` and report faults in `build.problems`.
using LevelObjectBuilder = std::function<platform::GameObject*(LevelBuild& build, const LevelObject& object)>;

// The builders by template name, one for each row of LevelSchema.
class LevelObjectBuilders {
public:
    void Register(std::string templateName, LevelObjectBuilder builder);
    const LevelObjectBuilder* Find(std::string_view templateName) const;

    // The game's builders for every template of the level maps.
    static const LevelObjectBuilders& Standard();

private:
    std::map<std::string, LevelObjectBuilder, std::less<>> builders_;
};

}  // namespace kippo::content
