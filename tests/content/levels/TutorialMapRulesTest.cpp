/*
 * Builds a complete tutorial level map as JSON, checks that the loader accepts it, then breaks one
 * thing at a time and checks the error that comes back. Every case starts from a freshly built
 * map, dumps it to text and loads that text, so parsing is exercised along with the rules. Cases
 * find objects by the ids set in the builder, so the ids there and in the case table must change
 * together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapTestMap.hpp"

namespace kippo::content {
namespace {

using nlohmann::json;
using testing::ObjectOf;
using testing::SetProperty;

json Placed(int id, const char* type, json properties = json::array()) {
    return {{"id", id},
            {"name", ""},
            {"type", type},
            {"point", true},
            {"x", 100},
            {"y", 100},
            {"width", 0},
            {"height", 0},
            {"rotation", 0},
            {"visible", true},
            {"properties", std::move(properties)}};
}

json Property(const char* name, const char* type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// The test map with a whole tutorial: the tutorial, its barrier, prompts 3 to 7, a hint for Dodido
// and a pickup.
json TutorialMap() {
    json map = testing::TestMap();
    json& objects = map["layers"][2]["objects"];
    json barrier = Placed(40, "Tutorial/Barrier");
    // Unlike the other objects added here, the barrier has a size, so its point flag goes and
    // width and height are set.
    barrier.erase("point");
    barrier["width"] = 16;
    barrier["height"] = 96;
    objects.push_back(barrier);
    objects.push_back(Placed(41, "Tutorial/IntroTutorial", json::array({Property("BlockCollider", "object", 40)})));
    // Ids follow the index: prompt 3 is object 44 and prompt 7 is object 48. The cases below rely
    // on this, for example dropping 46 to lose Index 5.
    for (int index = 3; index <= 7; ++index) {
        objects.push_back(
            Placed(41 + index, "Tutorial/Prompt",
                   json::array({Property("Index", "int", index), Property("Text", "string", "Roll on!")})));
    }
    objects.push_back(Placed(50, "Level/BallHint", json::array({Property("RequiredBallIds", "string", "1")})));
    objects.push_back(Placed(51, "Level/BallUnlock", json::array({Property("UnlockBallID", "int", 3)})));
    return map;
}

// Removes the first object with this id and returns at once, because erasing invalidates the
// iterator. An id that isn't there leaves the map unchanged.
void Drop(json& map, int id) {
    json& objects = map["layers"][2]["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if ((*it)["id"] == id) {
            objects.erase(it);
            return;
        }
    }
}

TEST(TutorialMapRules, AWholeTutorialPassesAndEachMissingPieceIsNamed) {
    LevelMapLoad whole = LevelMapLoader::LoadText(TutorialMap().dump(), "test.tmj");
    ASSERT_TRUE(whole.ok()) << (whole.errors.empty() ? "" : whole.errors[0].ToString());

    const struct {
        const char* why;
        std::function<void(json&)> breakIt;
        int objectId;
        const char* message;  // a part of the error text
    } cases[] = {
        {"a prompt missing", [](json& m) { Drop(m, 46); }, 41, "no Tutorial/Prompt has Index 5"},
        {"a prompt index twice",
         [](json& m) {
             // Taken by value, so the new id doesn't touch object 45 and the push can't invalidate
             // it. Both then have Index 4, and the error is expected on the later one, 52.
             json copy = ObjectOf(m, 45);
             copy["id"] = 52;
             m["layers"][2]["objects"].push_back(copy);
         },
         52, "each prompt has its own index"},
        {"no needed-ball hint", [](json& m) { Drop(m, 50); }, 41, "names a ball, but the map has none"},
        {"prompts without a tutorial", [](json& m) { Drop(m, 41); }, 44, "is never shown"},
        {"a hint naming no ball", [](json& m) { SetProperty(ObjectOf(m, 50), "RequiredBallIds", "string", "1,7"); }, 50,
         "must list ball ids 0 to 4"},
        {"a pickup of no ball", [](json& m) { SetProperty(ObjectOf(m, 51), "UnlockBallID", "int", 5); }, 51,
         "must be a ball id, 0 to 4"},
        {"a barrier that is a star", [](json& m) { SetProperty(ObjectOf(m, 41), "BlockCollider", "object", 4); }, 41,
         "must refer to a Tutorial/Barrier"},
    };
    for (const auto& c : cases) {
        json map = TutorialMap();
        c.breakIt(map);
        LevelMapLoad load = LevelMapLoader::LoadText(map.dump(), "test.tmj");
        // Exactly one error is required, so a single mistake must not set off follow-on errors:
        // with the tutorial gone, five prompts are orphaned but only 44 is reported. This also
        // guards the errors[0] reads below.
        ASSERT_EQ(load.errors.size(), 1u) << c.why << (load.errors.empty() ? "" : ": " + load.errors[0].ToString());
        EXPECT_EQ(load.errors[0].objectId, c.objectId) << c.why;
        EXPECT_NE(load.errors[0].message.find(c.message), std::string::npos) << c.why << ": " << load.errors[0].message;
    }
}

}  // namespace
}  // namespace kippo::content
