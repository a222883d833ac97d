#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelMap.hpp"

namespace kippo::content {

// One thing wrong with a map, said so that the designer can find it in Tiled.
struct LevelMapError {
    std::string file;          // as the designer knows it: "assets/levels/e1/l02.tmj"
    int objectId = 0;          // 0 when the fault is not in one object (the map, a layer)
    std::string templateName;  // the object's type/class, "Ground" for ground shapes
    std::string field;         // the property or the Tiled field at fault, or "" for the whole map
    std::string message;       // names the field itself: "property \"checkPointID\" must be an int"

    // `file: object 17 (Level/CheckPoint): property "checkPointID" must be an int`
    std::string ToString() const;
};

struct LevelMapLoad {
    std::optional<LevelMap> map;  // only when the map has no error
    std::vector<LevelMapError> errors;
    bool ok() const { return errors.empty(); }
};

// Reads a Tiled JSON map (.tmj) and checks it once, at the boundary: its structure, every
// object against its template's row in LevelSchema, the references between objects and the
// level-wide rules. It reports every fault of the file, never throws and never crashes on
// a broken map.
class LevelMapLoader {
public:
    // `displayName` names the file in the errors; the path itself when empty.
    static LevelMapLoad LoadFile(const std::filesystem::path& path, std::string displayName = {});
    static LevelMapLoad LoadText(std::string_view text, std::string displayName);
};

}  // namespace kippo::content
