/*
 * Holds the map loader to its contract: it gives back either a map or a list of errors, and each
 * error names the file, the object and the field. Nearly all tests start from one small valid map,
 * edit its JSON and load it again as text, so the parser is part of what they cover. One group
 * breaks the map and compares the errors, another checks how pixels, colours, references and
 * defaults come out, and a last one feeds in wrong values and cut text to see that nothing
 * crashes. Object ids such as 4, 6 or 11 are those of the test map, so changing that map affects
 * many expectations here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapTestMap.hpp"
#include "content/levels/LevelSchema.hpp"

namespace kippo::content {
namespace {

using nlohmann::json;
using testing::ObjectOf;
using testing::RemoveProperty;
using testing::SetProperty;
using testing::TestMap;

// Writes the edited JSON out and reads it back as a file's text would be. The name given here is
// the one that errors start with.
LevelMapLoad Load(const json& map) {
    return LevelMapLoader::LoadText(map.dump(), "test.tmj");
}

// Puts each error on its own line, for failure messages that show the whole list and not only its
// count.
std::string AllErrors(const LevelMapLoad& load) {
    std::string text;
    for (const LevelMapError& error : load.errors) text += "\n  " + error.ToString();
    return text;
}

// The shoelace sum: positive when the corners run counter-clockwise with y up, negative when they
// run clockwise. The last corner wraps round to the first. For (0, 0), (1, 0), (1, 1) the terms
// are 0, 1 and 0, so the area is 0.5.
double SignedArea(const std::vector<glm::vec2>& outline) {
    double sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum / 2;
}

// Looks for the corner anywhere in the list, so a test does not depend on where an outline starts.
// The small tolerance takes up the rounding that turning a shape leaves in its corners.
bool HasCorner(const std::vector<glm::vec2>& outline, glm::vec2 corner) {
    for (glm::vec2 point : outline) {
        if (glm::length(point - corner) < 1e-4f) return true;
    }
    return false;
}

// The ground the other tests stand on: if the unedited map had an error of its own, a row that
// expects exactly one would say nothing about its edit.
TEST(LevelMapLoaderTest, TheTestMapIsValid) {
    LevelMapLoad load = Load(TestMap());
    ASSERT_TRUE(load.ok()) << AllErrors(load);
    ASSERT_TRUE(load.map.has_value());
}

// Each row breaks the valid test map in one way and expects exactly that one error, naming
// the object (0 for the map itself) and the field.
TEST(LevelMapLoaderTest, EachBrokenMapReportsItsOneFaultByObjectAndField) {
    struct Case {
        const char* why;
        // Edits the row's own copy of the test map in place.
        std::function<void(json&)> breakIt;
        int objectId;
        const char* field;
        const char* message;  // a part of the error text
    };
    // Several rows guard against one mistake being reported twice. A goal drawn as an ellipse must
    // not also bring "the level has no goal", and a star whose y is empty still counts towards the
    // total of 1, so only its own fault appears. Rows that need a second edit to avoid a side
    // effect make it themselves.
    const Case cases[] = {
        {"int field given as a string", [](json& m) { SetProperty(ObjectOf(m, 6), "checkPointID", "string", "1"); }, 6,
         "checkPointID", "property \"checkPointID\" must be an int, not of Tiled type \"string\""},
        {"int field holding a fraction", [](json& m) { SetProperty(ObjectOf(m, 6), "checkPointID", "int", 1.5); }, 6,
         "checkPointID", "must be an int, not 1.5"},
        {"checkpoint without its respawn point", [](json& m) { RemoveProperty(ObjectOf(m, 6), "RespawnPoint"); }, 6,
         "RespawnPoint", "property \"RespawnPoint\" is missing"},
        {"reference left unset", [](json& m) { SetProperty(ObjectOf(m, 6), "RespawnPoint", "object", 0); }, 6,
         "RespawnPoint", "is not set: pick the Level/RespawnPoint"},
        {"dangling reference", [](json& m) { SetProperty(ObjectOf(m, 6), "RespawnPoint", "object", 99); }, 6,
         "RespawnPoint", "refers to object 99, which is not on the map"},
        {"reference to the wrong template", [](json& m) { SetProperty(ObjectOf(m, 6), "RespawnPoint", "object", 4); },
         6, "RespawnPoint", "must refer to a Level/RespawnPoint, but object 4 is a Level/Star"},
        {"reference to a ground shape", [](json& m) { SetProperty(ObjectOf(m, 11), "Trigger", "object", 1); }, 11,
         "Trigger", "but object 1 is a ground shape"},
        {"misspelt property", [](json& m) { SetProperty(ObjectOf(m, 11), "AfterTme", "float", 1.0); }, 11, "AfterTme",
         "property \"AfterTme\" is unknown; did you mean \"AfterTime\"?"},
        {"property the template does not have", [](json& m) { SetProperty(ObjectOf(m, 10), "Speed", "int", 3); }, 10,
         "Speed", "is unknown (Level/FallTrigger takes State)"},
        {"property given twice",
         [](json& m) {
             // Replaces the whole list, so that two entries can carry the same name.
             ObjectOf(m, 10)["properties"] = json::parse(
                 R"([{"name":"State","type":"bool","value":true},{"name":"State","type":"bool","value":false}])");
         },
         10, "State", "property \"State\" is given twice"},
        {"unknown template", [](json& m) { ObjectOf(m, 12)["type"] = "Level/Decoratoin"; }, 12, "type",
         "unknown type \"Level/Decoratoin\"; did you mean \"Level/Decoration\"?"},
        {"object without a type", [](json& m) { ObjectOf(m, 12)["type"] = ""; }, 12, "type", "has no type (class)"},
        {"word that is not a choice", [](json& m) { SetProperty(ObjectOf(m, 9), "eventType", "string", "LEVEL"); }, 9,
         "eventType",
         "must be one of GAME_EVENT, INPUT_EVENT, PLAYER_EVENT, LEVEL_EVENT, ENEMY_EVENT, not the text \"LEVEL\""},
        {"event its channel does not have",
         [](json& m) { SetProperty(ObjectOf(m, 9), "eventName", "string", "LevelFaild"); }, 9, "eventName",
         "\"LevelFaild\" is not an event of LEVEL_EVENT"},
        {"tag list with an empty tag",
         [](json& m) { SetProperty(ObjectOf(m, 9), "PlayerTags", "string", "Kippo,,Aqua"); }, 9, "PlayerTags",
         "must be a comma-separated list of tags"},
        {"colour that is not one", [](json& m) { SetProperty(ObjectOf(m, 12), "Tint", "color", "red"); }, 12, "Tint",
         "must be a color, not the text \"red\""},
        {"sky colour that is not one", [](json& m) { SetProperty(m, "SkyBottom", "color", "dusk"); }, 0, "SkyBottom",
         "map property \"SkyBottom\" must be a color, not the text \"dusk\""},
        {"negative delay", [](json& m) { SetProperty(ObjectOf(m, 11), "AfterTime", "float", -1); }, 11, "AfterTime",
         "must be 0 or more"},
        {"checkpoint number 0", [](json& m) { SetProperty(ObjectOf(m, 7), "checkPointID", "int", 0); }, 7,
         "checkPointID", "must be 1 or more"},
        {"two checkpoints with one number",
         [](json& m) {
             // The copy takes the unused id 13, so the repeated id does not add a second error. It
             // keeps checkpoint number 1 and a valid respawn point, and the fault is laid on the
             // later object, not on 6.
             json copy = ObjectOf(m, 6);
             copy["id"] = 13;
             m["layers"][2]["objects"].push_back(copy);
         },
         13, "checkPointID", "is 1, like object 6's"},
        {"checkpoint numbers with a gap",
         [](json& m) {
             // Checkpoint and flag move to 2 together. Had the flag stayed at 1 it would name a
             // checkpoint that is gone, and that would be a second error.
             SetProperty(ObjectOf(m, 6), "checkPointID", "int", 2);
             SetProperty(ObjectOf(m, 7), "checkPointID", "int", 2);
         },
         6, "checkPointID", "is 2 but no checkpoint has 1"},
        {"flag of a checkpoint that is not there",
         [](json& m) { SetProperty(ObjectOf(m, 7), "checkPointID", "int", 3); }, 7, "checkPointID",
         "is 3 but no Level/CheckPoint has that number"},
        {"stars placed and counted differ", [](json& m) { SetProperty(m, "TotalStarsToCollect", "int", 3); }, 0,
         "TotalStarsToCollect", "map property \"TotalStarsToCollect\" is 3 but the map holds 1 Level/Star"},
        {"normal level without a star total", [](json& m) { RemoveProperty(m, "TotalStarsToCollect"); }, 0,
         "TotalStarsToCollect", "map property \"TotalStarsToCollect\" is missing"},
        {"no start point", [](json& m) { RemoveProperty(m, "StartingPoint"); }, 0, "StartingPoint",
         "map property \"StartingPoint\" is missing"},
        {"start point that is a star", [](json& m) { SetProperty(m, "StartingPoint", "object", 4); }, 0,
         "StartingPoint", "must refer to a Level/StartPoint, but object 4 is a Level/Star"},
        {"no goal", [](json& m) { SetProperty(ObjectOf(m, 8), "eventName", "string", "LevelFailed"); }, 0, "Level/Goal",
         "the level has no goal"},
        {"unknown level kind", [](json& m) { SetProperty(m, "LevelKind", "string", "Hard"); }, 0, "LevelKind",
         "must be one of Normal, TimeAttack, FinalStage"},
        {"unknown map property", [](json& m) { SetProperty(m, "Music", "string", "Happy"); }, 0, "Music",
         "map property \"Music\" is unknown"},
        {"template drawn as the wrong shape", [](json& m) { ObjectOf(m, 11)["point"] = true; }, 11, "shape",
         "is drawn as a point; a Level/FallingBlock is drawn as a rectangle"},
        {"broken goal is not also a missing goal", [](json& m) { ObjectOf(m, 8)["ellipse"] = true; }, 8, "shape",
         "is drawn as an ellipse; a Level/Goal is drawn as a point or a rectangle"},
        {"broken star still counts as placed", [](json& m) { ObjectOf(m, 4)["y"] = nullptr; }, 4, "y",
         "\"y\" must be a number, not empty"},
        {"rectangle with no size", [](json& m) { ObjectOf(m, 9)["width"] = 0; }, 9, "width",
         "is a rectangle of 0 x 20 px"},
        {"position that is not a number", [](json& m) { ObjectOf(m, 12)["x"] = "left"; }, 12, "x",
         "\"x\" must be a number"},
        {"two objects with one id", [](json& m) { ObjectOf(m, 12)["id"] = 4; }, 4, "id",
         "the id is used by two objects"},
        {"instance of a Tiled template file", [](json& m) { ObjectOf(m, 12)["template"] = "tree.tx"; }, 12, "template",
         "detach it"},
        {"tile object", [](json& m) { ObjectOf(m, 12)["gid"] = 3; }, 12, "gid", "is a tile object"},
        {"background limits the wrong way round",
         [](json& m) {
             // With the type changed alone the object's drawing is refused, as the next row shows.
             // Naming a drawing that backgrounds do have leaves the limits, 10 on the left and 5
             // on the right, as the one fault.
             ObjectOf(m, 12)["type"] = "Background/Limited";
             SetProperty(ObjectOf(m, 12), "Drawing", "string", "SunHaze");
             SetProperty(ObjectOf(m, 12), "LimitLeft", "float", 10.0);
             SetProperty(ObjectOf(m, 12), "LimitRight", "float", 5.0);
         },
         12, "LimitRight", "must not be less than LimitLeft"},
        {"background drawing the game does not have", [](json& m) { ObjectOf(m, 12)["type"] = "Background/Scrolling"; },
         12, "Drawing", "must be one of Clouds,"},
        {"ground shape with a type", [](json& m) { ObjectOf(m, 2)["type"] = "Level/Star"; }, 2, "type",
         "a ground shape has no type"},
        {"ground drawn as an ellipse", [](json& m) { ObjectOf(m, 1)["ellipse"] = true; }, 1, "shape",
         "is drawn as an ellipse; ground is drawn as a rectangle or a polygon"},
        {"ground with an unknown tag", [](json& m) { SetProperty(ObjectOf(m, 1), "Tag", "string", "Spikes"); }, 1,
         "Tag", "must be one of Untagged, Enemy"},
        {"polygon that crosses itself",
         [](json& m) {
             // A bow tie: the edge from (0, 0) to (64, -64) and the one from (64, 0) to (0, -64)
             // meet at (32, -32). The message names edges by their points, counted from 1, so
             // these are 1-2 and 3-4.
             ObjectOf(m, 2)["polygon"] =
                 json::parse(R"([{"x":0,"y":0},{"x":64,"y":-64},{"x":64,"y":0},{"x":0,"y":-64}])");
         },
         2, "polygon", "the polygon crosses itself (its edges 1-2 and 3-4)"},
        {"polygon of two points",
         [](json& m) { ObjectOf(m, 2)["polygon"] = json::parse(R"([{"x":0,"y":0},{"x":64,"y":0}])"); }, 2, "polygon",
         "the polygon has 2 points; it needs at least 3"},
        {"polygon with points on top of each other",
         [](json& m) {
             // Points 2 and 3 differ by 0.5 and 0.2 px, which is about 0.54 px apart and under the
             // limit of 1.
             ObjectOf(m, 2)["polygon"] =
                 json::parse(R"([{"x":0,"y":0},{"x":64,"y":0},{"x":64.5,"y":0.2},{"x":0,"y":-64}])");
         },
         2, "polygon", "points 2 and 3 are less than 1 px apart"},
        {"polygon with no area",
         [](json& m) { ObjectOf(m, 2)["polygon"] = json::parse(R"([{"x":0,"y":0},{"x":64,"y":0},{"x":128,"y":0}])"); },
         2, "polygon", "the polygon has no area"},
        {"no ground layer", [](json& m) { m["layers"].erase(1); }, 0, "Ground", "no object layer is named \"Ground\""},
        {"ground layer left empty", [](json& m) { m["layers"][1]["objects"] = json::array(); }, 0, "Ground",
         "the \"Ground\" layer holds no shapes"},
        {"infinite map", [](json& m) { m["infinite"] = true; }, 0, "infinite", "the map must not be infinite"},
        {"isometric map", [](json& m) { m["orientation"] = "isometric"; }, 0, "orientation",
         "the map must be orthogonal"},
        {"map without a height", [](json& m) { m.erase("height"); }, 0, "height",
         "\"height\" must be a positive whole number"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, so that the edits do not add up.
        json map = TestMap();
        c.breakIt(map);
        LevelMapLoad load = Load(map);
        // One error is enough to withhold the map, so no caller can go on with a level that is
        // partly right.
        EXPECT_FALSE(load.map.has_value()) << c.why;
        // Also fails when a fault sets off a second message, which would send a designer looking
        // for a problem that is not there.
        EXPECT_EQ(load.errors.size(), 1u) << c.why << AllErrors(load);
        // Goes on to the next row where an ASSERT would end the test, and keeps the line below
        // from reading an empty list.
        if (load.errors.empty()) continue;
        const LevelMapError& error = load.errors[0];
        EXPECT_EQ(error.file, "test.tmj") << c.why;
        EXPECT_EQ(error.objectId, c.objectId) << c.why;
        EXPECT_EQ(error.field, c.field) << c.why;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.why << ": " << error.message;
        // Id 0 stands for the map itself, whose errors go straight from the file name to the
        // message. Object 6 gives "test.tmj: object 6" and the map gives "test.tmj: ".
        std::string prefix = c.objectId ? "test.tmj: object " + std::to_string(c.objectId) : "test.tmj: ";
        EXPECT_EQ(error.ToString().rfind(prefix, 0), 0u) << c.why << ": " << error.ToString();
    }
}

TEST(LevelMapLoaderTest, TextThatIsNoTiledMapSaysSo) {
    struct Case {
        const char* why;
        const char* text;
        const char* message;
    };
    // The rows fail at successive stages: text that does not parse, JSON that is not a map, and a
    // map of the wrong structure. The last one has valid sizes, so that its layers are the only
    // fault left to report.
    const Case cases[] = {
        {"empty file", "", "not JSON: parse error at line 1, column 1"},
        {"cut short", R"({"type": "map", "layers": [)", "not JSON: parse error at line 1"},
        {"a list", "[1, 2]", "not a Tiled map"},
        {"a tileset", R"({"type": "tileset", "layers": []})", "not a Tiled map: its \"type\" is the text \"tileset\""},
        {"layers that are no list",
         R"({"type": "map", "layers": 3, "width": 1, "height": 1, "tilewidth": 32, "tileheight": 32})",
         "\"layers\" must be a list of layers"},
    };
    for (const Case& c : cases) {
        LevelMapLoad load = LevelMapLoader::LoadText(c.text, "x.tmj");
        // Each text must give one error only: once it is known not to be a map, complaints about
        // absent fields would be noise.
        ASSERT_EQ(load.errors.size(), 1u) << c.why << AllErrors(load);
        EXPECT_EQ(load.errors[0].objectId, 0) << c.why;
        // The file name is part of the text searched for, so the message has to follow it
        // directly.
        EXPECT_NE(load.errors[0].ToString().find(std::string("x.tmj: ") + c.message), std::string::npos)
            << c.why << ": " << load.errors[0].ToString();
    }
}

TEST(LevelMapLoaderTest, EveryFaultOfAFileIsReportedNotJustTheFirst) {
    json map = TestMap();
    SetProperty(ObjectOf(map, 6), "checkPointID", "string", "one");
    // The property is called Tint, so "Colour" is an unknown name although its value is a proper
    // colour.
    SetProperty(ObjectOf(map, 12), "Colour", "color", "#ff00ff00");
    SetProperty(ObjectOf(map, 9), "eventName", "string", "Explode");
    SetProperty(map, "TotalStarsToCollect", "int", 5);
    ObjectOf(map, 11)["point"] = true;  // a wrong shape and a wrong property of one object
    SetProperty(ObjectOf(map, 11), "AfterTime", "string", "soon");
    LevelMapLoad load = Load(map);
    std::vector<std::pair<int, std::string>> found;
    for (const LevelMapError& error : load.errors) found.emplace_back(error.objectId, error.field);
    // The order is compared too: the objects come as 6, 9, 11, 12, unlike the order of the edits
    // above, and the star total of the whole map comes last. Object 11 appears twice, its property
    // before its shape, so one fault in an object does not hide another.
    std::vector<std::pair<int, std::string>> expected{{6, "checkPointID"}, {9, "eventName"},
                                                      {11, "AfterTime"},   {11, "shape"},
                                                      {12, "Colour"},      {0, "TotalStarsToCollect"}};
    EXPECT_EQ(found, expected) << AllErrors(load);
}

TEST(LevelMapLoaderTest, PlacesShapesInMetresWithYUpFromTheMapsBottom) {
    json text = TestMap();
    // Tiled's y grows downwards, so the negative y offset moves the objects up. Only the third
    // layer gets it, and the ground in the second stays where it was.
    text["layers"][2]["offsetx"] = 32;  // a layer offset moves its objects by a metre right and up
    text["layers"][2]["offsety"] = -32;
    LevelMapLoad load = Load(text);
    ASSERT_TRUE(load.ok()) << AllErrors(load);
    const LevelMap& map = *load.map;
    // One metre is 32 px, so the map is 1280 x 320 px. A height in the world is (320 - y) / 32,
    // and the layer offset does not change the size.
    EXPECT_EQ(map.size, glm::vec2(40.0f, 10.0f));

    // The floor: Tiled's (0, 256) top-left, 1280 x 64 px, is world x 0..40, y 0..2.
    ASSERT_EQ(map.ground.size(), 2u);
    // Its top edge at y 256 px becomes (320 - 256) / 32 = 2, and its lower edge at 320 px becomes
    // 0.
    const GroundShape& floor = map.ground[0];
    EXPECT_TRUE(floor.box);
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(40, 0), glm::vec2(40, 2), glm::vec2(0, 2)}) {
        EXPECT_TRUE(HasCorner(floor.outline, corner)) << corner.x << ", " << corner.y;
    }
    // Outlines come out counter-clockwise, here and for the slope and the block below, even though
    // turning y over reverses the direction in which a shape was drawn.
    EXPECT_GT(SignedArea(floor.outline), 0.0);
    // The floor sets neither a layer nor a tag, so both hold their defaults.
    EXPECT_EQ(floor.physicsLayer, "Default");
    EXPECT_EQ(floor.tag, "Untagged");

    // The slope's points are relative to its origin and flipped: (20, 2), (30, 2), (30, 4).
    const GroundShape& slope = map.ground[1];
    EXPECT_FALSE(slope.box);
    ASSERT_EQ(slope.outline.size(), 3u);
    for (glm::vec2 corner : {glm::vec2(20, 2), glm::vec2(30, 2), glm::vec2(30, 4)}) {
        EXPECT_TRUE(HasCorner(slope.outline, corner)) << corner.x << ", " << corner.y;
    }
    EXPECT_GT(SignedArea(slope.outline), 0.0);

    // Start point at (64, 224) px: (2, 3) m, plus the layer offset.
    const LevelObject* start = map.Find(map.startingPoint);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->position, glm::vec2(3.0f, 4.0f));

    // The block: 64 x 32 px at (320, 96), turned 90 degrees clockwise about that corner on
    // screen, so its long side hangs down: x 9..10, y 5..7 before the offset.
    const LevelObject* block = map.Find(11);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->shape, ShapeKind::Rectangle);
    // The size stays the one drawn, 64 x 32 px, and is not swapped by the turn, which is kept
    // apart in the rotation.
    EXPECT_EQ(block->size, glm::vec2(2.0f, 1.0f));
    // Minus a quarter turn in radians: clockwise on Tiled's screen is negative once y points up.
    EXPECT_NEAR(block->rotation, -1.5707963f, 1e-6f);
    // The position is the centre, although Tiled gives and turns about the corner. From (320, 96)
    // px the centre lies 32 right and 16 down, which the turn makes 16 left and 32 down: (304,
    // 128) px, or (9.5, 6) m. The layer offset adds one to each and gives (10.5, 7).
    EXPECT_NEAR(block->position.x, 10.5f, 1e-5f);
    EXPECT_NEAR(block->position.y, 7.0f, 1e-5f);
    // In the world the block is 1 m wide and 2 m high, the drawn sides changed over by the quarter
    // turn.
    for (glm::vec2 corner : {glm::vec2(10, 6), glm::vec2(11, 6), glm::vec2(11, 8), glm::vec2(10, 8)}) {
        EXPECT_TRUE(HasCorner(block->outline, corner)) << corner.x << ", " << corner.y;
    }
    EXPECT_GT(SignedArea(block->outline), 0.0);

    // A point stands for its template's box: a star is 0.8 m across.
    const LevelObject* star = map.Find(4);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->size, glm::vec2(0.8f, 0.8f));
    // The box is centred on the point, so a corner lies half of 0.8 m away on each axis.
    EXPECT_TRUE(HasCorner(star->outline, star->position + glm::vec2(0.4f, 0.4f)));
}

TEST(LevelMapLoaderTest, AClockwisePolygonIsTurnedCounterClockwise) {
    json text = TestMap();
    // Counter-clockwise on screen in Tiled's y-down pixels is clockwise once y points up.
    ObjectOf(text, 2)["polygon"] = json::parse(R"([{"x":0,"y":0},{"x":0,"y":-64},{"x":320,"y":-64},{"x":320,"y":0}])");
    LevelMapLoad load = Load(text);
    ASSERT_TRUE(load.ok()) << AllErrors(load);
    // In metres from the first point the corners run (0, 0), (0, 2), (10, 2), (10, 0), which has a
    // signed area of -20. A positive result means that the loader reversed them.
    EXPECT_GT(SignedArea(load.map->ground[1].outline), 0.0);
    // Turning the outline round must not drop or repeat a corner.
    EXPECT_EQ(load.map->ground[1].outline.size(), 4u);
}

TEST(LevelMapLoaderTest, ResolvesReferencesAndFillsDefaults) {
    json text = TestMap();
    // The old key is removed first, so that the template name can only come from "class".
    ObjectOf(text, 4).erase("type");
    ObjectOf(text, 4)["class"] = "Level/Star";  // newer Tiled names the template "class"
    SetProperty(ObjectOf(text, 1), "Layer", "string", "NonJumpable");
    LevelMapLoad load = Load(text);
    ASSERT_TRUE(load.ok()) << AllErrors(load);
    const LevelMap& map = *load.map;

    EXPECT_EQ(map.kind, LevelKind::Normal);
    EXPECT_EQ(map.theme, "DerezIdude");
    EXPECT_EQ(map.totalStarsToCollect, 1);
    // The list holds the id of the respawn point, 5, and neither the checkpoint's own id, 6, nor
    // its number, 1.
    EXPECT_EQ(map.checkPoints, std::vector<int>{5});
    EXPECT_EQ(map.ground[0].physicsLayer, "NonJumpable");
    EXPECT_EQ(map.OfTemplate(templates::kStar).size(), 1u);

    const LevelObject* checkpoint = map.Find(6);
    // Follow reads the id stored in the property and gives the object with that id.
    const LevelObject* respawn = map.Follow(*checkpoint, "RespawnPoint");
    ASSERT_NE(respawn, nullptr);
    EXPECT_EQ(respawn->templateName, templates::kRespawnPoint);
    EXPECT_EQ(checkpoint->Int("checkPointID"), 1);

    const LevelObject* block = map.Find(11);
    // Compares pointers, so following a reference must lead to the very object that Find gives and
    // not to a copy.
    EXPECT_EQ(map.Follow(*block, "Trigger"), map.Find(10));
    EXPECT_FLOAT_EQ(block->Float("AfterTime"), 0.5f);
    EXPECT_FALSE(map.Find(10)->Bool("State"));

    const LevelObject* goal = map.Find(8);
    EXPECT_EQ(goal->String("eventType"), "LEVEL_EVENT");
    // A goal is known by this event and not by its template alone: the table of broken maps
    // changes it to LevelFailed and gets "the level has no goal".
    EXPECT_EQ(goal->String("eventName"), "LevelComplete");
    EXPECT_EQ(goal->Tags("PlayerTags"), (std::vector<std::string>{"Kippo", "Dodido", "Flash", "Piranha", "Aqua"}));
    EXPECT_EQ(map.Find(9)->String("eventName"), "LevelFailed");
    EXPECT_EQ(map.Find(4)->String("particleEffect"), "Effects/StarBurst");
    EXPECT_EQ(map.Find(12)->Color("Tint"), (LevelColor{255, 255, 255, 255}));
    EXPECT_EQ(map.Find(3)->name, "Start");
    // An object remembers the name of the layer it was drawn in.
    EXPECT_EQ(map.Find(3)->layer, "Objects");
}

TEST(LevelMapLoaderTest, ReadsColoursAndTagListsAsTiledWritesThem) {
    json text = TestMap();
    SetProperty(ObjectOf(text, 12), "Tint", "color", "#80ff2000");  // Tiled writes #AARRGGBB
    // The blank after the comma must not become part of the second tag, or it would match no ball.
    SetProperty(ObjectOf(text, 9), "PlayerTags", "string", "Kippo, Aqua");
    SetProperty(text, "SkyTop", "color", "#ff102040");
    LevelMapLoad load = Load(text);
    ASSERT_TRUE(load.ok()) << AllErrors(load);
    // LevelColor takes red, green, blue, alpha, so the leading 80 of the text moves to the end. In
    // hex ff, 20, 00 and 80 are 255, 32, 0 and 128.
    EXPECT_EQ(load.map->Find(12)->Color("Tint"), (LevelColor{255, 32, 0, 128}));
    EXPECT_EQ(load.map->Find(9)->Tags("PlayerTags"), (std::vector<std::string>{"Kippo", "Aqua"}));
    EXPECT_EQ(load.map->skyTop, (LevelColor{16, 32, 64, 255}));
    // An absent colour stays empty and is not filled with a default, so that whoever paints the
    // sky can tell it from a colour the map chose.
    EXPECT_FALSE(load.map->skyBottom.has_value()) << "left to the theme";
}

TEST(LevelMapLoaderTest, ATimeAttackLevelNeedsNoStarTotal) {
    json text = TestMap();
    SetProperty(text, "LevelKind", "string", "TimeAttack");
    RemoveProperty(text, "TotalStarsToCollect");
    LevelMapLoad load = Load(text);
    ASSERT_TRUE(load.ok()) << AllErrors(load);
    EXPECT_EQ(load.map->kind, LevelKind::TimeAttack);
    // The test map still holds its one star: without a given total the value is 0, not the number
    // of stars placed.
    EXPECT_EQ(load.map->totalStarsToCollect, 0);

    // Where a total is given it must still match the stars placed.
    SetProperty(text, "TotalStarsToCollect", "int", 2);
    // The map is still a time attack one, but now says 2 where 1 star is placed.
    EXPECT_EQ(Load(text).errors.size(), 1u);
}

// Every value of the test map swapped for values of every other JSON kind, and the text cut
// at every length: the loader reports and never throws or reads out of bounds.
TEST(LevelMapLoaderTest, NoBrokenValueOrCutTextCrashesTheLoader) {
    const json base = TestMap();
    // One value or more of each JSON kind: null, text, a negative whole number, a fraction, a
    // boolean, empty and filled lists and an empty object. The filled list mixes kinds, so that
    // code which checks only for a list still meets elements it did not expect.
    const json strangers[] = {nullptr, "text", -7, 2.5, true, json::array(), json::object(), json::array({1, "a"})};
    // Paths are collected first and used later on copies, so the edits do not disturb the walk.
    std::vector<json::json_pointer> everyValue;
    // A std::function and not a plain lambda, because the body has to call itself by name.
    std::function<void(const json&, const json::json_pointer&)> walk = [&](const json& node,
                                                                           const json::json_pointer& at) {
        // The path is stored before going deeper, so whole objects and lists are swapped as well
        // as the single values in them. Only the root, whose path is empty, is left out.
        if (!at.empty()) everyValue.push_back(at);
        if (node.is_object()) {
            for (const auto& item : node.items()) walk(item.value(), at / item.key());
        } else if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i) walk(node[i], at / i);
        }
    };
    walk(base, json::json_pointer());
    // Guards against a walk that stops early and lets the loops below pass without trying much.
    // More than 150 paths with 8 values each make over 1200 loads.
    ASSERT_GT(everyValue.size(), 150u);
    for (const json::json_pointer& at : everyValue) {
        for (const json& stranger : strangers) {
            json broken = base;
            broken[at] = stranger;
            LevelMapLoad load = Load(broken);
            // A swap can leave the map valid, as when one name becomes another text, so neither
            // outcome is demanded. What must hold is that a map is there exactly when there are no
            // errors.
            EXPECT_EQ(load.ok(), load.map.has_value()) << at.to_string();
        }
    }

    std::string text = base.dump();
    // Starts with the empty text and goes up 3 characters at a time. The whole text is never
    // reached, so each piece lacks at least the closing brace and must be refused.
    for (size_t length = 0; length < text.size(); length += 3) {
        // The view ends in the middle of a longer string with no terminating zero there, so the
        // loader has to go by the length it is given.
        LevelMapLoad load = LevelMapLoader::LoadText(std::string_view(text).substr(0, length), "cut.tmj");
        EXPECT_FALSE(load.ok()) << length;
    }
}

TEST(LevelMapLoaderTest, AMissingFileIsOneError) {
    // The second argument is the name shown in errors, in place of the path that was opened.
    LevelMapLoad load = LevelMapLoader::LoadFile("/nonexistent/l01.tmj", "assets/levels/e1/l01.tmj");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].ToString(), "assets/levels/e1/l01.tmj: cannot read the file");
}

}  // namespace
}  // namespace kippo::content
