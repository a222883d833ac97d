#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kippo::testing {

// A small valid level: 40 x 10 m (1280 x 320 px), every template of episode 1 once.
//   ground 1: the floor, world x 0..40, y 0..2      ground 2: a slope polygon from (20, 2) up to (30, 4)
//   3 start point (2, 3)   4 star   5 respawn point   6 checkpoint 1   7 its flag   8 goal   9 pit
//   10 fall trigger   11 falling block (rotated 90 degrees)   12 decoration
inline const char* kTestMapText = R"({
  "type": "map", "version": "1.10", "orientation": "orthogonal", "infinite": false,
  "width": 40, "height": 10, "tilewidth": 32, "tileheight": 32, "nextobjectid": 13,
  "properties": [
    {"name": "LevelKind", "type": "string", "value": "Normal"},
    {"name": "Theme", "type": "string", "value": "DerezIdude"},
    {"name": "StartingPoint", "type": "object", "value": 3},
    {"name": "TotalStarsToCollect", "type": "int", "value": 1}
  ],
  "layers": [
    {"type": "tilelayer", "name": "Tracing", "width": 1, "height": 1, "data": [0]},
    {"type": "objectgroup", "name": "Ground", "objects": [
      {"id": 1, "x": 0, "y": 256, "width": 1280, "height": 64},
      {"id": 2, "x": 640, "y": 256, "polygon": [{"x": 0, "y": 0}, {"x": 320, "y": 0}, {"x": 320, "y": -64}]}
    ]},
    {"type": "objectgroup", "name": "Objects", "objects": [
      {"id": 3, "type": "Level/StartPoint", "name": "Start", "point": true, "x": 64, "y": 224},
      {"id": 4, "type": "Level/Star", "point": true, "x": 256, "y": 192},
      {"id": 5, "type": "Level/RespawnPoint", "point": true, "x": 480, "y": 224},
      {"id": 6, "type": "Level/CheckPoint", "x": 480, "y": 128, "width": 32, "height": 128, "properties": [
        {"name": "checkPointID", "type": "int", "value": 1},
        {"name": "RespawnPoint", "type": "object", "value": 5}]},
      {"id": 7, "type": "Level/CheckPointFlag", "point": true, "x": 520, "y": 224, "properties": [
        {"name": "checkPointID", "type": "int", "value": 1}]},
      {"id": 8, "type": "Level/Goal", "x": 1184, "y": 160, "width": 64, "height": 96},
      {"id": 9, "type": "Level/Pit", "x": 700, "y": 300, "width": 96, "height": 20},
      {"id": 10, "type": "Level/FallTrigger", "x": 256, "y": 128, "width": 64, "height": 128},
      {"id": 11, "type": "Level/FallingBlock", "x": 320, "y": 96, "width": 64, "height": 32, "rotation": 90,
       "properties": [{"name": "AfterTime", "type": "float", "value": 0.5},
                      {"name": "Trigger", "type": "object", "value": 10}]},
      {"id": 12, "type": "Level/Decoration", "point": true, "x": 32, "y": 200, "properties": [
        {"name": "Drawing", "type": "string", "value": "Tree"}]}
    ]}
  ]
})";

inline nlohmann::json TestMap() {
    return nlohmann::json::parse(kTestMapText);
}

// The object with `id` in any layer of `map`.
inline nlohmann::json& ObjectOf(nlohmann::json& map, int id) {
    for (nlohmann::json& layer : map["layers"]) {
        for (nlohmann::json& object : layer["objects"]) {
            if (object["id"] == id) return object;
        }
    }
    throw std::runtime_error("no object " + std::to_string(id) + " in the test map");
}

// Sets (adds or replaces) one custom property of a map or object.
inline void SetProperty(nlohmann::json& owner, const std::string& name, const std::string& type, nlohmann::json value) {
    nlohmann::json& list = owner["properties"];
    for (nlohmann::json& property : list) {
        if (property["name"] == name) {
            property = {{"name", name}, {"type", type}, {"value", std::move(value)}};
            return;
        }
    }
    list.push_back({{"name", name}, {"type", type}, {"value", std::move(value)}});
}

inline void RemoveProperty(nlohmann::json& owner, const std::string& name) {
    nlohmann::json& list = owner["properties"];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)["name"] == name) {
            list.erase(it);
            return;
        }
    }
}

// The fields of the templates that link to other objects.
inline bool IsReferenceName(const std::string& name) {
    for (const char* exact : {"Load", "Target", "endingPoint", "Point_left", "Point_right", "king", "SpawnLeft", "SpawnRight"}) {
        if (name == exact) return true;
    }
    for (const char* prefix : {"Activate", "Deactivate", "Component"}) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// The test map is 10 m high; these place objects in world metres (y up) on its objects layer.
inline constexpr double kMapHeight = 10;

// Tiled properties of `properties`, typed by their JSON values; the link fields are object references.
inline nlohmann::json Props(const nlohmann::json& properties) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : properties.items()) {
        std::string type = value.is_boolean()           ? "bool"
                           : value.is_number_integer()  ? "int"
                           : value.is_number()          ? "float"
                                                        : "string";
        if (IsReferenceName(name)) type = "object";
        list.push_back({{"name", name}, {"type", type}, {"value", value}});
    }
    return list;
}
inline nlohmann::json Point(int id, const char* type, double x, double y, const nlohmann::json& properties = nlohmann::json::object()) {
    return {{"id", id}, {"type", type}, {"point", true}, {"x", x * 32}, {"y", (kMapHeight - y) * 32},
            {"properties", Props(properties)}};
}
inline nlohmann::json Rect(int id, const char* type, double x, double y, double w, double h, const nlohmann::json& properties = nlohmann::json::object()) {
    return {{"id", id},          {"type", type},          {"x", x * 32},
            {"y", (kMapHeight - y - h) * 32}, {"width", w * 32}, {"height", h * 32}, {"properties", Props(properties)}};
}
// The test map with `objects` added.
inline nlohmann::json MapWith(const std::vector<nlohmann::json>& objects) {
    nlohmann::json map = TestMap();
    for (nlohmann::json& layer : map["layers"]) {
        if (layer["name"] == "Objects") {
            for (const nlohmann::json& object : objects) layer["objects"].push_back(object);
        }
    }
    return map;
}

}  // namespace kippo::testing
