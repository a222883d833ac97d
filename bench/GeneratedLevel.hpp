/*
 * Builds the text of a Tiled map by walking a cursor from left to right, one stretch of ground at
 * a time. One running id names each object, decides which stretch comes next and ends the walk.
 * Two helpers turn positions in tiles, measured up from the bottom, into pixels measured down from
 * the top, and hand back ids so that later objects can refer to earlier ones. Nothing is random,
 * so the same count gives the same map.
 */
#pragma once

// A long level map of a given number of objects, built like the shipped ones, for the
// benchmarks that load or play a level of a chosen size.

#include <nlohmann/json.hpp>
#include <string>

namespace kippo::bench {

inline nlohmann::json Property(const std::string& name, const std::string& type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A long level of `objects` objects, built like the shipped ones: a third of them ground
// (boxes and slopes), the rest stars, checkpoints with respawn points and flags, pits,
// falling blocks with their triggers and decorations, plus a start and a goal.
inline std::string GeneratedMap(int objects) {
    using nlohmann::json;
    constexpr int kHeight = 30;
    json ground = json::array(), placed = json::array();
    int id = 1;
    // Takes the lower left corner, so the height comes off too to reach the top edge: ground at y
    // 0 and 5 high gets (30 - 0 - 5) * 32 = 800, and its 160 pixels end at 960, the map's bottom.
    // The id has already moved on at the return, hence the minus one.
    auto box = [&](json& layer, const char* type, double x, double y, double w, double h, json props) {
        json object = {{"id", id++},      {"type", type},     {"x", x * 32},   {"y", (kHeight - y - h) * 32},
                       {"width", w * 32}, {"height", h * 32}, {"rotation", 0}, {"visible", true}};
        if (!props.empty()) object["properties"] = std::move(props);
        layer.push_back(std::move(object));
        return id - 1;
    };
    auto point = [&](const char* type, double x, double y, json props) {
        json object = {{"id", id++}, {"type", type}, {"point", true}, {"x", x * 32}, {"y", (kHeight - y) * 32}};
        if (!props.empty()) object["properties"] = std::move(props);
        placed.push_back(std::move(object));
        return id - 1;
    };
    int start = point("Level/StartPoint", 2, 5, json::array());
    int stars = 0, checkpoint = 0;
    double x = 0;
    // A pass can add up to four objects, so the total may miss `objects` by one or two. For 300
    // the walk stops at id 300, the goal takes it and nextobjectid becomes 301. For 3 or fewer the
    // loop never runs, leaving just the start and the goal.
    while (id < objects - 1) {
        if (id % 3 == 0) {
            // The top rises from 128 to 160 pixels, 4 to 5 tiles, over a width of 10, and so ends
            // level with the ground boxes. The slope is the whole stretch: `continue` skips the
            // box below.
            ground.push_back({{"id", id++},
                              {"x", x * 32},
                              {"y", kHeight * 32},
                              {"polygon", json::array({{{"x", 0}, {"y", 0}},
                                                       {{"x", 320}, {"y", 0}},
                                                       {{"x", 320}, {"y", -160}},
                                                       {{"x", 0}, {"y", -128}}})}});
            x += 10;
            continue;
        }
        switch (id % 7) {
            case 0: {
                // The respawn point goes first, as the checkpoint's property needs its id.
                int respawn = point("Level/RespawnPoint", x + 1, 5.5, json::array());
                ++checkpoint;
                box(placed, "Level/CheckPoint", x, 5, 1, 4,
                    json::array(
                        {Property("checkPointID", "int", checkpoint), Property("RespawnPoint", "object", respawn)}));
                point("Level/CheckPointFlag", x + 1.5, 6, json::array({Property("checkPointID", "int", checkpoint)}));
                break;
            }
            case 1: {
                int trigger = box(placed, "Level/FallTrigger", x, 5, 2, 4, json::array());
                box(placed, "Level/FallingBlock", x + 3, 10, 2, 1,
                    json::array({Property("Trigger", "object", trigger), Property("AfterTime", "float", 0.5)}));
                break;
            }
            case 2:
                box(placed, "Level/Pit", x, 0, 3, 1, json::array());
                break;
            case 3:
                point("Level/Decoration", x, 6,
                      json::array({Property("Drawing", "string", "Tree"), Property("Tint", "color", "#ff80c040")}));
                break;
            default:
                point("Level/Star", x, 6.5, json::array());
                ++stars;
                break;
        }
        box(ground, "", x, 0, 6, 5, json::array());
        x += 6;
    }
    // The cursor is past the last stretch by now, so stepping back 3 puts the goal, 2 wide, over
    // that stretch's end.
    box(placed, "Level/Goal", x - 3, 5, 2, 3, json::array());
    json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"infinite", false},
                {"width", static_cast<int>(x) + 1},
                {"height", kHeight},
                {"tilewidth", 32},
                {"tileheight", 32},
                {"nextobjectid", id},
                {"properties",
                 {Property("LevelKind", "string", "Normal"), Property("Theme", "string", "Forest"),
                  Property("StartingPoint", "object", start), Property("TotalStarsToCollect", "int", stars)}},
                {"layers",
                 {{{"type", "objectgroup"}, {"name", "Ground"}, {"objects", ground}},
                  {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", placed}}}}};
    return map.dump(1);
}

}  // namespace kippo::bench
