// Maps that a level cannot hold: numbers past a double, ids that overflow, shapes too large to
// draw or too far out for float precision, more objects or polygon points than a level loads
// in good time. Each is refused with the file, the object and the field, and never crashes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapTestMap.hpp"
#include "platform/physics/PolygonShapes.hpp"
#include "support/CombOutline.hpp"

namespace kippo::content {
namespace {

using nlohmann::json;
using testing::ObjectOf;
using testing::SetProperty;
using testing::TestMap;

json& Layer(json& map, const std::string& name) {
    for (json& layer : map["layers"]) {
        if (layer["name"] == name) return layer;
    }
    throw std::runtime_error("no layer " + name);
}

// A star drawn at pixel (x, 192): a valid object to copy many of.
json Star(int id, double x) {
    return {{"id", id}, {"type", "Level/Star"}, {"point", true}, {"x", x}, {"y", 192}};
}

TEST(LevelLimitsTest, HostileMapsAreRefusedWithFileObjectAndField) {
    struct Case {
        const char* why;
        std::function<std::string()> text;  // the map file's whole text
        int objectId;
        const char* field;
        const char* message;  // a part of the error text
    };
    auto edited = [](std::function<void(json&)> edit) {
        return [edit] {
            json map = TestMap();
            edit(map);
            return map.dump();
        };
    };
    // Text edits for what a json value cannot hold once parsed.
    auto replaced = [](std::string from, std::string to) {
        return [from, to] {
            std::string text = testing::kTestMapText;
            text.replace(text.find(from), from.size(), to);
            return text;
        };
    };
    const Case cases[] = {
        {"a number past a double", replaced(R"("width": 40)", R"("width": 1e400)"), 0, "", "not JSON"},
        {"a property past a double", replaced(R"("value": 0.5)", R"("value": [1e400])"), 0, "", "not JSON"},
        {"a checkpoint number at the end of int",
         edited([](json& m) { SetProperty(ObjectOf(m, 6), "checkPointID", "int", 2147483647); }), 6, "checkPointID",
         "must lie between"},
        {"a float property far past any level time",
         edited([](json& m) { SetProperty(ObjectOf(m, 11), "AfterTime", "float", 1e300); }), 11, "AfterTime",
         "must lie between"},
        {"a goal as wide as a double can say", edited([](json& m) { ObjectOf(m, 8)["width"] = 1e308; }), 8, "width",
         "a shape is at most 65536 px"},
        {"a goal a thousand kilometres wide", edited([](json& m) { ObjectOf(m, 8)["width"] = 3.2e7; }), 8, "width",
         "a shape is at most"},
        {"a layer offset past float range", edited([](json& m) { Layer(m, "Objects")["offsetx"] = 1e308; }), 3, "x",
         "outside what a level can hold"},
        {"a star past float precision", edited([](json& m) { ObjectOf(m, 4)["x"] = 4e8; }), 4, "x",
         "outside what a level can hold"},
        {"a polygon corner past float precision",
         edited([](json& m) { ObjectOf(m, 2)["polygon"][1]["x"] = 1e12; }), 2, "polygon",
         "outside what a level can hold"},
        {"a turn of many turns", edited([](json& m) { ObjectOf(m, 11)["rotation"] = 1e308; }), 11, "rotation",
         "keep it within 360"},
        {"an object id Tiled never gives", edited([](json& m) { ObjectOf(m, 12)["id"] = 2000000000; }), 0, "id",
         "ids go up to"},
        {"a map a hundred thousand tiles wide", edited([](json& m) { m["width"] = 100000; }), 0, "width",
         "at most 65536 px"},
        {"tiles larger than a screen", edited([](json& m) { m["tilewidth"] = 4096; }), 0, "tilewidth",
         "a tile is at most"},
        {"a polygon of thousands of points",
         edited([](json& m) {
             json points = json::array();
             for (int i = 0; i < 3000; ++i) points.push_back({{"x", i * 0.3}, {"y", -(i % 2) * 32.0}});
             points.push_back({{"x", 0}, {"y", 64}});
             ObjectOf(m, 2)["polygon"] = points;
         }),
         2, "polygon", "the polygon has 3001 points; at most 256"},
        {"a hundred thousand stars",
         edited([](json& m) {
             json& objects = Layer(m, "Objects")["objects"];
             for (int i = 0; i < 100000; ++i) objects.push_back(Star(100 + i, 100 + i % 1000));
         }),
         0, "objects", "more than 2000 objects"},
        {"an object with a thousand properties",
         edited([](json& m) {
             for (int i = 0; i < 1000; ++i) SetProperty(ObjectOf(m, 4), "p" + std::to_string(i), "int", i);
         }),
         4, "properties", "at most 64"},
    };
    for (const Case& c : cases) {
        LevelMapLoad load = LevelMapLoader::LoadText(c.text(), "assets/levels/e1/l09.tmj");
        ASSERT_FALSE(load.ok()) << c.why;
        EXPECT_FALSE(load.map.has_value()) << c.why;
        bool found = false;
        for (const LevelMapError& error : load.errors) {
            EXPECT_EQ(error.file, "assets/levels/e1/l09.tmj") << c.why;
            if (error.objectId == c.objectId && error.field == c.field &&
                error.message.find(c.message) != std::string::npos)
                found = true;
        }
        std::string all;
        for (const LevelMapError& error : load.errors) all += "\n  " + error.ToString() + " [" + error.field + "]";
        EXPECT_TRUE(found) << c.why << ":" << all;
    }
}

TEST(LevelLimitsTest, AMapAtTheLimitsStillLoads) {
    json map = TestMap();
    json& objects = Layer(map, "Objects")["objects"];
    // 2000 objects in all: the 12 of the test map and 1988 more stars.
    for (int i = 0; i < 1988; ++i) objects.push_back(Star(100 + i, 100 + i % 1000));
    SetProperty(map, "TotalStarsToCollect", "int", 1989);
    ObjectOf(map, 11)["rotation"] = -360;
    LevelMapLoad load = LevelMapLoader::LoadText(map.dump(), "edge.tmj");
    std::string all;
    for (const LevelMapError& error : load.errors) all += "\n  " + error.ToString();
    EXPECT_TRUE(load.ok()) << all;
}

// A comb of teeth: concave, with thousands of corners, as a designer's very detailed hill would
// be before the point limit. It splits into convex pieces that cover exactly its area.
TEST(LevelLimitsTest, AConcavePolygonOfThousandsOfPointsSplitsIntoPiecesOfTheSameArea) {
    std::vector<glm::vec2> comb = testing::CombOutline(2003);
    auto area = [](const std::vector<glm::vec2>& ring) {
        double twice = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
            twice += double(a.x) * b.y - double(a.y) * b.x;
        }
        return std::abs(twice) / 2;
    };
    std::vector<std::vector<glm::vec2>> parts = platform::polygon::SplitIntoConvexParts(comb);
    ASSERT_FALSE(parts.empty());
    double covered = 0;
    for (const auto& part : parts) {
        EXPECT_LE(part.size(), 8u);
        covered += area(part);
    }
    EXPECT_NEAR(covered, area(comb), 1e-3 * area(comb));
}

}  // namespace
}  // namespace kippo::content
