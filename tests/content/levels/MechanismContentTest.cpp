/*
 * Checks the rules for mechanism objects in a level map, then plays built levels to see that the
 * mechanisms work. Each test lays objects in world metres on the shared test map; the map goes as
 * text through LevelMapLoader, and the checking test stops at the errors this returns. The
 * fixture's tests pass the loaded map on to LevelContentLoader, which fills a running stage, and
 * then steps, touches and events drive the play while objects are looked up by name. The stage
 * lives for a whole test, so a test that builds several levels destroys the old one and runs a
 * frame before the next, because the names repeat.
 */
#include <gtest/gtest.h>

#include "content/BallTemplates.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelCrumblingGround.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapTestMap.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/levels/ZoTurnOnComonent.hpp"
#include "game/mechanisms/Destroy.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "game/mechanisms/ZoPointToPointMover.hpp"
#include "game/mechanisms/ZoRailMover.hpp"
#include "game/mechanisms/ZoRopeCut.hpp"
#include "game/mechanisms/ZoRopeCutController.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/FixedJoint2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "support/LevelStage.hpp"

namespace kippo::content {
namespace {

using nlohmann::json;
using platform::GameObject;

// The test map is 10 m high; these place objects in world metres (y up) on its objects layer.
constexpr double kMapHeight = 10;

// Turns a plain JSON object into Tiled's list of name, type and value entries, taking the type
// from the JSON value. The integer check must come before is_number, which also holds for
// integers: 0.5 gives "float", while 60 gives "int" until the name check below has its say.
json Props(const json& properties) {
    json list = json::array();
    for (const auto& [name, value] : properties.items()) {
        std::string type = value.is_boolean()          ? "bool"
                           : value.is_number_integer() ? "int"
                           : value.is_number()         ? "float"
                                                       : "string";
        // A link holds an object id, which would otherwise go out as "int". rfind(prefix, 0) == 0
        // tests for a prefix, so "Activate1" and "Component2" both match. A link field with a name
        // not covered here keeps the type of its value.
        if (name == "Load" || name == "Target" || name == "endingPoint" || name.rfind("Activate", 0) == 0 ||
            name.rfind("Deactivate", 0) == 0 || name.rfind("Component", 0) == 0)
            type = "object";
        list.push_back({{"name", name}, {"type", type}, {"value", value}});
    }
    return list;
}
// World y runs up from the floor and map y runs down from the top, at 32 px a metre, so y is
// flipped against the map height: a point at (30, 3) lands at x 960, y (10 - 3) * 32 = 224.
json Point(int id, const char* type, double x, double y, const json& properties = json::object()) {
    return {{"id", id},
            {"type", type},
            {"point", true},
            {"x", x * 32},
            {"y", (kMapHeight - y) * 32},
            {"properties", Props(properties)}};
}
// Takes the lower left corner in world metres, while the map stores the top left one, so the
// height is subtracted as well. A rectangle at (24, 3) of 3 x 1 m becomes x 768, y (10 - 3 - 1) *
// 32 = 192, 96 x 32 px.
json Rect(int id, const char* type, double x, double y, double w, double h, const json& properties = json::object()) {
    return {{"id", id},
            {"type", type},
            {"x", x * 32},
            {"y", (kMapHeight - y - h) * 32},
            {"width", w * 32},
            {"height", h * 32},
            {"properties", Props(properties)}};
}
// The test map with `objects` added.
json MapWith(const std::vector<json>& objects) {
    // Parsed anew at each call, so what one test adds never shows in another.
    json map = testing::TestMap();
    for (json& layer : map["layers"]) {
        // Only the layer named "Objects" takes them; the ground layer stays as it is. The map
        // already uses ids 1 to 12, so added objects need others; the tests here count from 50.
        if (layer["name"] == "Objects") {
            for (const json& object : objects) layer["objects"].push_back(object);
        }
    }
    return map;
}
// The test map's floor alone, with `objects`: cleared of its slope and falling block.
json FlatMapWith(const std::vector<json>& objects) {
    // Filters after the additions, so an added object with id 2, 10 or 11 would be dropped too.
    json map = MapWith(objects);
    for (json& layer : map["layers"]) {
        // The kept objects go into a new array, as erasing from the list while walking it would
        // upset the loop. The tile layer has no "objects"; indexing it there yields null, which
        // loops zero times, and the layer ends up with an empty array.
        json kept = json::array();
        for (const json& o : layer["objects"]) {
            // 2 is the slope and 11 the falling block. The fall trigger 10 goes along with the
            // block, the one object that refers to it.
            if (o["id"] != 2 && o["id"] != 10 && o["id"] != 11) kept.push_back(o);
        }
        layer["objects"] = kept;
    }
    return map;
}
// Writes the map out as text first, so a test goes through the loader's parsing as well as its
// checks.
LevelMapLoad Load(const json& map) {
    return LevelMapLoader::LoadText(map.dump(), "test.tmj");
}

// Each case adds one faulty mechanism to the valid map and expects exactly one error, so a check
// that also fires on a neighbouring field, or on a helper object of the case, fails the test.
TEST(MechanismMapCheckTest, EachMechanismFaultIsOneErrorByObjectAndField) {
    struct Case {
        const char* why;
        std::vector<json> objects;
        // The object the error must name is the one holding the bad field, not the one it refers
        // to: the rope 50 is named, not its load 51.
        int objectId;
        const char* field;
        const char* message;
    };
    // A shared target at (30, 3) for the cases that need a valid link, so that a missing link
    // doesn't hide the fault under test.
    const json end = Point(60, "Level/Waypoint", 30, 3);
    // The positions are picked to break a single rule. The cart at x 32 starts right of the end at
    // x 30, yet has the default direction. The mover "already at its target" has its middle at
    // (29.5, 2.75), about 0.56 m from (30, 3) and so within 1.5 m. The high load has its top at y
    // 9, which leaves half a metre below the rope's point at 9.5.
    const Case cases[] = {
        {"a cart without its end", {Rect(50, "Level/RailCart", 24, 3, 3, 1)}, 50, "endingPoint", "is missing"},
        {"a cart whose end lies behind it",
         {end, Rect(50, "Level/RailCart", 32, 3, 3, 1, {{"endingPoint", 60}})},
         50,
         "endingPoint",
         "lies left of the cart"},
        {"a cart running left to an end on its right",
         {end, Rect(50, "Level/RailCart", 24, 3, 3, 1, {{"endingPoint", 60}, {"XForce", -1.0}})},
         50,
         "endingPoint",
         "lies right of the cart"},
        {"a cart with no force",
         {end, Rect(50, "Level/RailCart", 24, 3, 3, 1, {{"endingPoint", 60}, {"XForce", 0.0}})},
         50,
         "XForce",
         "must not be 0"},
        {"a mover without its target",
         {Rect(50, "Level/PointToPointMover", 24, 3, 3, 0.5)},
         50,
         "Target",
         "is missing"},
        {"a mover already at its target",
         {end, Rect(50, "Level/PointToPointMover", 29, 2.5, 1, 0.5, {{"Target", 60}})},
         50,
         "Target",
         "within 1.5 m"},
        {"a mover that cannot move",
         {end, Rect(50, "Level/PointToPointMover", 20, 3, 3, 0.5, {{"Target", 60}, {"speed", 0.0}})},
         50,
         "speed",
         "must be more than 0"},
        {"a rope without its load", {Point(50, "Level/Rope", 34, 9.5)}, 50, "Load", "is missing"},
        {"a rope holding a marker",
         {end, Point(50, "Level/Rope", 34, 9.5, {{"Load", 60}})},
         50,
         "Load",
         "must refer to a Level/RopeLoad"},
        {"a rope load above its rope",
         {Rect(51, "Level/RopeLoad", 33.5, 8, 1, 1), Point(50, "Level/Rope", 34, 9.5, {{"Load", 51}})},
         50,
         "Load",
         "hangs too high"},
        {"links that never go",
         {Rect(51, "Level/RopeLoad", 33.5, 3.5, 1, 1), Point(50, "Level/Rope", 34, 9.5, {{"Load", 51}, {"Life", 0.0}})},
         50,
         "Life",
         "must be more than 0"},
        {"a removal with a negative life",
         {Rect(50, "Level/SelfDestroy", 24, 3, 2, 1, {{"Life", -1.0}})},
         50,
         "Life",
         "must be more than 0"},
        {"a timed platform with no life",
         {Rect(50, "Level/TimedPlatform", 24, 3, 2, 1, {{"Life", 0.0}})},
         50,
         "Life",
         "must be more than 0"},
        {"a switch with nothing to switch",
         {Rect(50, "Level/Toggle", 24, 2, 1, 2)},
         50,
         "Activate1",
         "would do nothing"},
        {"a component switch naming a star",
         {Rect(50, "Level/TurnOnComonent", 24, 2, 1, 2, {{"Component1", 4}})},
         50,
         "Component1",
         "nothing to switch"},
        {"a body pause on a marker",
         {end, Point(50, "Level/RigidBodyPause", 30, 5, {{"Target", 60}})},
         50,
         "Target",
         "no body to hold"},
        {"a body pause on a rotator that is only a picture",
         {Point(51, "Level/Rotator", 20, 7, {{"Solid", false}}),
          Point(50, "Level/RigidBodyPause", 30, 5, {{"Target", 51}})},
         50,
         "Target",
         "no body to hold"},
        {"a tween that moves nowhere",
         {Rect(50, "Level/TweenPlatform", 24, 3, 2, 0.5)},
         50,
         "TargetPostionX",
         "would move nowhere"},
        {"a cloud that re-enters where it leaves",
         {Point(50, "Level/Cloud", 20, 8, {{"max", 1.0}, {"min", 0.0}})},
         50,
         "max",
         "more than \"min\" + 2"},
        {"a respawner of nothing", {Point(50, "Level/ObjectReSpawner", 20, 5)}, 50, "ObjectToSpawn", "is missing"},
    };
    for (const Case& c : cases) {
        LevelMapLoad load = Load(MapWith(c.objects));
        // Must be an ASSERT, since errors[0] is read next. On a wrong count the first error, if
        // there is one, is printed to show what was found instead.
        ASSERT_EQ(load.errors.size(), 1u) << c.why << (load.errors.empty() ? "" : ": " + load.errors[0].ToString());
        const LevelMapError& error = load.errors[0];
        EXPECT_EQ(error.objectId, c.objectId) << c.why;
        EXPECT_EQ(error.field, c.field) << c.why;
        // The expected text need only occur somewhere in the message, so the wording around it can
        // change without touching the cases.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.why << ": " << error.message;
    }
}

// Holds the stage and the map of the level in play. GoogleTest makes a new instance for each test,
// so nothing in these members carries over from one test to the next, only between the builds
// within one test.
class MechanismContentTest : public ::testing::Test {
protected:
    MechanismContentTest() {
        stage.engine.scenes().Register("MenuScene", [](platform::Engine& e) { e.CreateObject("Menu"); });
    }

    void Build(const std::vector<json>& objects) { BuildMap(MapWith(objects)); }
    // Loads the map, creates the level's root object and builds the content under it. The root is
    // always called "Level 1", the name by which the looping tests destroy a level between cases.
    void BuildMap(const json& map) {
        LevelMapLoad load = Load(map);
        // The streamed text is evaluated only on failure, so errors[0] is not read from an empty
        // list. The same holds for problems[0] below.
        ASSERT_TRUE(load.ok()) << load.errors[0].ToString();
        // Kept in the fixture rather than in this call, so the map lasts as long as the level
        // built from it, until the next build replaces it.
        map_ = std::move(*load.map);
        GameObject* level = nullptr;
        stage.engine.BuildBatch([&] { level = &stage.engine.CreateObject("Level 1"); });
        LevelContent content = LevelContentLoader::Build(stage.engine, map_, *level);
        ASSERT_TRUE(content.ok()) << content.problems[0];
        // One frame passes before the test looks, so every clock in a test starts a frame after
        // the build.
        stage.session.Frames(1);
    }
    // Built objects are named by their template and map id, such as "RopeLoad 51"; a rope's links
    // are "Link 0" to "Link 4". Null means that no such object is found, and the tests also read
    // it as "switched away", as with a toggle's target before the switch.
    GameObject* Named(const std::string& name) const { return stage.engine.Find(name); }
    // An object tagged `tag` dropped onto the centre of `target`.
    void TouchWith(const std::string& tag, GameObject& target) {
        // Read once, before the visitor exists: a target that moves during the next frame is met
        // where it was, not followed.
        glm::vec3 at = target.transform().position();
        GameObject* visitor = nullptr;
        stage.engine.BuildBatch([&] {
            visitor = &stage.engine.CreateObject("Visitor");
            visitor->SetTag(tag);
            // The visitor spends its first frame far outside the 40 x 10 m map, so its body and
            // collider exist before it is set down on the target. Without gravity it stays where
            // it is put for the two frames of the touch.
            visitor->transform().SetPosition({-30, 30, 0});
            visitor->AddComponent<platform::Rigidbody2D>().SetGravityScale(0);
            visitor->AddComponent<platform::CircleCollider2D>().SetRadius(0.1f);
        });
        stage.session.Frames(1);
        visitor->transform().SetPosition(at);
        stage.session.Frames(2);
        // Removed, with a frame for that to take effect, so the next touch begins from nothing. A
        // whole touch takes four frames, about 0.07 s at 60 a second, which the waits in the tests
        // leave room for.
        stage.engine.Destroy(*visitor);
        stage.session.Frames(1);
    }
    // Gives the numbers of the links still found, in rising order from the top of the rope, so a
    // result can be compared with a plain list.
    std::vector<int> LinksLeft() const {
        std::vector<int> left;
        for (int i = 0; i < 5; ++i) {
            if (Named("Link " + std::to_string(i))) left.push_back(i);
        }
        return left;
    }
    // A rope of five one-metre links from (34, 9.5) down to a crate.
    std::vector<json> Rope(const char* tag = "Kippo") {
        // The crate's middle is at x 34, right below the rope's point, and its top at 3.5 + 1 =
        // 4.5. The 5 m from there up to 9.5 make the five links that LinksLeft counts. Life is 0.5
        // s, so a wait of 0.6 s after a cut sees the cut links gone.
        return {Rect(51, "Level/RopeLoad", 33.5, 3.5, 1, 1),
                Point(50, "Level/Rope", 34, 9.5, {{"Load", 51}, {"tag", tag}, {"Life", 0.5}})};
    }
    // Looked up anew at each call. It needs a level built with Rope(), as neither the load nor its
    // joint is checked for null.
    platform::FixedJoint2D& LoadJoint() const { return *Named("RopeLoad 51")->GetComponent<platform::FixedJoint2D>(); }

    testing::LevelStage stage;
    LevelMap map_;
};

TEST_F(MechanismContentTest, ARopeIsItsLinksHingedInOrderWithItsLoadHeldByAFixedJoint) {
    Build(Rope());
    GameObject& rope = *Named("Rope 50");
    auto* controller = rope.GetComponent<game::ZoRopeCutController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->dest.size(), 5u);
    // Null stands for the world, from which the first link hangs. The connected() checks are
    // needed beside it, because a null body alone would not tell a hinge fixed to the world from
    // one that holds nothing.
    platform::Rigidbody2D* above = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject& link = *Named("Link " + std::to_string(i));
        EXPECT_EQ(&link.transform().parent()->gameObject(), &rope);
        EXPECT_EQ(controller->dest[i].Get(), link.GetComponent<game::Destroy>()) << "rope order";
        auto* cut = link.GetComponent<game::ZoRopeCut>();
        EXPECT_EQ(cut->ID, i);
        EXPECT_EQ(cut->BoxJoint.Get(), &LoadJoint());
        auto* hinge = link.GetComponent<platform::HingeJoint2D>();
        EXPECT_EQ(hinge->connectedBody(), above)
            << "link " << i << " hangs from the one above (the first from the world)";
        EXPECT_TRUE(hinge->connected());
        // The next link is compared with this one. After the loop this is the body of link 4, the
        // one that must hold the load.
        above = link.GetComponent<platform::Rigidbody2D>();
    }
    EXPECT_EQ(LoadJoint().connectedBody(), above) << "the load hangs from the last link";
    EXPECT_TRUE(LoadJoint().connected());
}

TEST_F(MechanismContentTest, CuttingALinkDropsItAndTheLinksBelowItAndReleasesTheLoad) {
    struct Case {
        int link;
        std::vector<int> left;
    };
    // The first link, one in the middle and the last: cutting link n must leave just the links
    // numbered below n, which is none at all for 0.
    for (const Case& c : {Case{0, {}}, Case{3, {0, 1, 2}}, Case{4, {0, 1, 2, 3}}}) {
        Build(Rope());
        float loadY = Named("RopeLoad 51")->transform().position().y;
        TouchWith("Kippo", *Named("Link " + std::to_string(c.link)));
        // Checked before the links' life is over: the load is let go at the cut itself, not when
        // the links vanish 0.5 s later.
        EXPECT_FALSE(LoadJoint().enabled()) << "cut at " << c.link;
        stage.session.Step(0.6);
        EXPECT_EQ(LinksLeft(), c.left) << "cut at " << c.link;
        EXPECT_LT(Named("RopeLoad 51")->transform().position().y, loadY - 0.5f) << "the load falls";
        // The next case builds the same names again. Without this the lookups could find the old
        // rope.
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

TEST_F(MechanismContentTest, ACutLinkCutsNoMoreButALowerLinkStillCuts) {
    Build(Rope());
    GameObject& link3 = *Named("Link 3");
    TouchWith("Kippo", link3);
    EXPECT_FALSE(link3.GetComponent<platform::HingeJoint2D>()->enabled());
    // The cut link is still there, as its 0.5 s of life have not passed, so this second touch
    // really meets a link that has already been cut.
    TouchWith("Kippo", link3);
    stage.session.Step(0.6);
    EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1, 2}));
    // Link 1 sits above the first cut and still hangs, so it must react as it would on a whole
    // rope and take link 2 with it.
    TouchWith("Kippo", *Named("Link 1"));
    stage.session.Step(0.6);
    EXPECT_EQ(LinksLeft(), (std::vector<int>{0}));
}

TEST_F(MechanismContentTest, OnlyTheRopesOwnTagCutsIt) {
    Build(Rope("Dodido"));
    TouchWith("Kippo", *Named("Link 2"));
    // Waits past the links' life even though nothing should happen: a cut wrongly taken would show
    // in LinksLeft only once the links are gone.
    stage.session.Step(0.6);
    EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(LoadJoint().enabled());
    TouchWith("Dodido", *Named("Link 2"));
    stage.session.Step(0.6);
    EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1}));
}

TEST_F(MechanismContentTest, ATimedPlatformWithoutFadeStaysFullyVisibleUntilItGoes) {
    // The two differ in FadeIntensity and share a life of 2 s. At 1.5 s the first must still be
    // exactly opaque while the second is down to about 0.4; at 2.1 s both must be gone, so the
    // lack of a fade doesn't keep a platform alive.
    Build({Rect(50, "Level/TimedPlatform", 24, 3, 2, 0.5, {{"Life", 2.0}, {"FadeIntensity", 0.0}}),
           Rect(52, "Level/TimedPlatform", 20, 6, 2, 0.5, {{"Life", 2.0}, {"FadeIntensity", 0.2}})});
    GameObject& still = *Named("TimedPlatform 50");
    GameObject& fading = *Named("TimedPlatform 52");
    stage.session.Step(1.5);
    for (auto* part : still.GetComponents<platform::ShapeSprite>()) EXPECT_EQ(part->color.a, 1.0f);
    for (auto* part : fading.GetComponents<platform::ShapeSprite>()) EXPECT_NEAR(part->color.a, 0.4f, 0.02f);
    stage.session.Step(0.6);
    EXPECT_EQ(Named("TimedPlatform 50"), nullptr);
    EXPECT_EQ(Named("TimedPlatform 52"), nullptr);
}

// A revive after a cut: with a reset on its load, the rope hangs again, whole, holding the load
// where it was placed, and can be cut again; without one, rope and load stay as play left them.
TEST_F(MechanismContentTest, ARevivePuttingARopesLoadBackHangsTheRopeAgainWithIt) {
    for (bool reset : {true, false}) {
        std::vector<json> objects = Rope();
        // The reset is an object of its own that points at the load 51, not at the rope; that the
        // rope comes back too is what is being tested.
        if (reset) objects.push_back(Point(52, "Level/OnReviveReseter", 30, 5, {{"Target", 51}, {"AfterTime", 0.5}}));
        Build(objects);
        GameObject& load = *Named("RopeLoad 51");
        // A copy, taken while the rope is whole, to measure both the fall and the return against.
        glm::vec3 hungAt = load.transform().position();
        TouchWith("Kippo", *Named("Link 2"));
        stage.session.Step(2);
        ASSERT_EQ(LinksLeft(), (std::vector<int>{0, 1}));
        ASSERT_LT(load.transform().position().y, hungAt.y - 1) << "the load fell";

        stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelRevive");
        // 0.4 s is short of the reset's 0.5 s, so rope and load must still be as the cut left
        // them.
        stage.session.Step(0.4);
        EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1})) << "nothing before the load's reset time";
        // Now 3 s after the revive and 2.5 s after the reset. A load that was only put back, and
        // not held, would have fallen well away by then, so the position checks below also prove
        // the hold.
        stage.session.Step(2.6);
        if (!reset) {
            EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1}));
            EXPECT_LT(load.transform().position().y, hungAt.y - 1);
            stage.engine.Destroy(*Named("Level 1"));
            stage.session.Frames(1);
            continue;
        }
        EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_TRUE(LoadJoint().enabled());
        EXPECT_TRUE(LoadJoint().connected());
        EXPECT_NEAR(load.transform().position().x, hungAt.x, 0.05f) << "it hangs where it was placed";
        EXPECT_NEAR(load.transform().position().y, hungAt.y, 0.05f) << "and stays there, held";
        // Cut at another link than the first time, so the expected links 0, 1, 2 can't be mistaken
        // for what the first cut left, which was 0, 1.
        TouchWith("Kippo", *Named("Link 3"));
        stage.session.Step(1);
        EXPECT_EQ(LinksLeft(), (std::vector<int>{0, 1, 2}));
        EXPECT_LT(load.transform().position().y, hungAt.y - 1) << "cut again, it falls again";
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

// A bridge a switch brings in crumbles away; a revive undoes the switch, and passing the switch
// again lays a fresh bridge with its own clock, so the stretch can be played again.
TEST_F(MechanismContentTest, ACrumbledBridgeASwitchBringsInComesBackWhenTheSwitchIsPassedAfterARevive) {
    Build({Rect(50, "Level/SelfDestroy", 24, 3, 2, 1, {{"Life", 1.0}}),
           Rect(51, "Level/Toggle", 16, 2, 1, 2, {{"Activate1", 50}})});
    GameObject& lever = *Named("Toggle 51");
    ASSERT_FALSE(Named("SelfDestroy 50")) << "it starts away";
    // No stand, no ground or a ground that is switched off all count as no bridge. Both are looked
    // up at every call, so no pointer is kept over a crumbling or a revive.
    auto solidBridge = [this] {
        auto* stand = stage.engine.FindObjectOfType<LevelCrumblingGround>(true);
        GameObject* ground = stand ? stand->ground() : nullptr;
        return ground && ground->activeInHierarchy();
    };
    // The second pass repeats the first step by step: only then is it shown that the revive gave
    // back both the switch and the bridge.
    for (int pass = 1; pass <= 2; ++pass) {
        TouchWith("Kippo", lever);
        EXPECT_TRUE(solidBridge()) << "pass " << pass;
        // Longer than the bridge's life of 1 s.
        stage.session.Step(1.2);
        EXPECT_FALSE(solidBridge()) << "pass " << pass << ": crumbled after its life";
        stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelRevive");
        stage.session.Frames(1);
        EXPECT_FALSE(solidBridge()) << "pass " << pass << ": the revive takes the switch back";
    }
}

// A fall soon after the switch, with the bridge still standing: passing the switch again after
// the revive gives the bridge its whole life from then, not what was left of the first clock.
TEST_F(MechanismContentTest, ABridgeSwitchedInAgainBeforeItCrumbledLastsItsFullLifeFromTheNewPass) {
    Build({Rect(50, "Level/SelfDestroy", 24, 3, 2, 1, {{"Life", 1.0}}),
           Rect(51, "Level/Toggle", 16, 2, 1, 2, {{"Activate1", 50}})});
    GameObject& lever = *Named("Toggle 51");
    auto solidBridge = [this] {
        auto* stand = stage.engine.FindObjectOfType<LevelCrumblingGround>(true);
        GameObject* ground = stand ? stand->ground() : nullptr;
        return ground && ground->activeInHierarchy();
    };
    TouchWith("Kippo", lever);
    stage.session.Step(0.5);
    stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelRevive");
    stage.session.Step(0.2);
    TouchWith("Kippo", lever);
    // Counted from the first pass, the revive comes at 0.5 s, the second pass at 0.7 s and this
    // check at 1.4 s. A first clock running on would end the bridge at 1.0 s, and one that had
    // merely paused with 0.5 s left would end it at 1.2 s, so a bridge standing here must have a
    // new clock. The next check, 1.1 s after the second pass, is past its life.
    stage.session.Step(0.7);
    EXPECT_TRUE(solidBridge()) << "1.4 s after the first pass, 0.7 s after the second";
    stage.session.Step(0.4);
    EXPECT_FALSE(solidBridge()) << "crumbled a life after the second pass";
}

// The real ball standing still on a cart: the cart starts at its touch and must take the ball
// along, at a crawl or fast, either way, all the way to its end; a jump from it leaves at the
// cart's speed (over the flat test map).
TEST_F(MechanismContentTest, ABallStandingOnARunningCartRidesItToTheEnd) {
    struct Case {
        const char* why;
        // The world x of the cart's middle, where the ball is set down as well.
        double from;
        double to;
        // The sign gives the direction. The cart is expected to run at three times this in metres
        // a second, so -1.5 means 4.5 m/s to the left.
        double force;
        bool jump;  // jumps after two seconds of the ride, and the ride ends there
    };
    const Case cases[] = {{"slow, right", 6, 30, 0.5, false},
                          {"fast, right", 6, 30, 3.0, false},
                          {"left, with a jump", 34, 10, -1.5, true}};
    // Once is enough for all cases, as they share one engine; it must come before the first ball
    // is made from a template.
    RegisterBallTemplates(stage.engine);
    for (const Case& c : cases) {
        // Rect takes the left edge, so half the 3 m deck is taken off to put the cart's middle at
        // c.from. The deck's top is at y 3.5.
        BuildMap(FlatMapWith({Point(60, "Level/Waypoint", c.to, 3), Rect(50, "Level/RailCart", c.from - 1.5, 2.5, 3, 1,
                                                                         {{"endingPoint", 60}, {"XForce", c.force}})}));
        GameObject& cart = *Named("RailCart 50");
        // The mover sits on the cart's "Deck" child, not on the cart object itself.
        auto* rail = cart.transform().Find("Deck")->gameObject().GetComponent<game::ZoRailMover>();
        // With its radius of 0.5 the ball rests at y 4.0 on the deck, so it starts 5 cm above it
        // and drops onto it.
        auto ball = stage.engine.Instantiate("Balls/Kippo", {static_cast<float>(c.from), 4.05f, 0});
        // The 20 s limit ends the loop for a cart that never arrives, and the check after it then
        // fails. The slowest case needs about 16 s: 24 m at 0.5 * 3 = 1.5 m/s.
        for (int second = 0; second < 20 && !rail->Stoped; ++second) {
            if (second == 2 && c.jump) {
                stage.Trigger(game::EnumUtil::INPUT_EVENT, "Jump");
                stage.session.Step(0.1);
                float speed = ball->GetComponent<platform::Rigidbody2D>()->velocity().x;
                EXPECT_NEAR(speed, c.force * 3, 0.8) << c.why << ": off the cart at its speed";
                EXPECT_GT(ball->transform().position().y, 4.5f) << c.why << ": in the air";
                break;
            }
            stage.session.Step(1);
            // Measured from the cart, so a small slip in each step adds up over the ride and
            // shows, wherever the cart is.
            float onCart = ball->transform().position().x - cart.transform().position().x;
            ASSERT_LT(std::abs(onCart), 0.5f) << c.why << ": after " << second + 1 << " s the ball is off the middle";
            ASSERT_GT(ball->transform().position().y, 3.9f) << c.why << ": the ball fell off the cart";
        }
        // The jump case leaves the loop in mid-ride, so it has no arrival to check.
        if (!c.jump) {
            EXPECT_TRUE(rail->Stoped) << c.why << ": the cart got to its end";
            EXPECT_NEAR(cart.transform().position().x, c.to, 0.2) << c.why;
        }
        // The ball was made outside the level, so destroying the level doesn't stand in for
        // destroying the ball.
        stage.engine.Destroy(*ball);
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

// The real ball standing still on a lift that drives sideways once the ball is on it: the lift
// must take the ball along, slow or fast, either way, until it stops by its target, and a jump
// from it leaves at the lift's speed. A lift that climbs carries the ball up with it.
TEST_F(MechanismContentTest, ABallStandingOnADrivingLiftRidesItToItsTarget) {
    struct Case {
        const char* why;
        // The middle of the platform. The rectangle below is moved by half its 3 x 0.5 m size to
        // match, since the distance to the target is measured from the lift's position.
        glm::vec2 from;
        glm::vec2 to;
        float speed;
        bool jump;  // jumps after two seconds of the ride, and the ride ends there
    };
    const Case cases[] = {{"slow, right", {6, 3}, {30, 3}, 2, false},
                          {"fast, right", {6, 3}, {30, 3}, 12, false},
                          {"left, with a jump", {34, 3}, {10, 3}, 6, true},
                          {"up and right", {6, 3}, {20, 8}, 5, false}};
    RegisterBallTemplates(stage.engine);
    for (const Case& c : cases) {
        BuildMap(FlatMapWith({Point(60, "Level/Waypoint", c.to.x, c.to.y),
                              Rect(50, "Level/PointToPointMover", c.from.x - 1.5, c.from.y - 0.25, 3, 0.5,
                                   {{"Target", 60}, {"speed", c.speed}})}));
        GameObject& lift = *Named("PointToPointMover 50");
        // 0.755 is half the platform's height, 0.25, plus the ball's radius, 0.5, and 5 mm of air,
        // so the ball hardly drops.
        auto ball = stage.engine.Instantiate("Balls/Kippo", {c.from.x, c.from.y + 0.755f, 0});
        // Uses the mover's own stopping distance: it halts near its target, not on it, so asking
        // for the exact spot would fail.
        auto arrived = [&] {
            return glm::distance(glm::vec2(lift.transform().position()), c.to) <=
                   game::ZoPointToPointMover::kArrivedDistance;
        };
        for (int second = 0; second < 20 && !arrived(); ++second) {
            if (second == 2 && c.jump) {
                stage.Trigger(game::EnumUtil::INPUT_EVENT, "Jump");
                stage.session.Step(0.1);
                float speed = ball->GetComponent<platform::Rigidbody2D>()->velocity().x;
                // The lift is expected to run at 0.8 of its set speed, here 4.8 m/s. The minus is
                // there because the one jump case runs left; a jump case to the right would need
                // the sign taken from its direction.
                EXPECT_NEAR(speed, -c.speed * 0.8f, 0.8) << c.why << ": off the lift at its speed";
                EXPECT_GT(ball->transform().position().y, c.from.y + 1.2f) << c.why << ": in the air";
                break;
            }
            stage.session.Step(1);
            glm::vec2 onLift = glm::vec2(ball->transform().position() - lift.transform().position());
            ASSERT_LT(std::abs(onLift.x), 0.5f) << c.why << ": after " << second + 1 << " s the ball is off the middle";
            // 0.75 is the ball's resting height over the lift's middle. Checking it as a distance,
            // not as a world height, makes it hold for the climbing case as well.
            ASSERT_NEAR(onLift.y, 0.75f, 0.1f) << c.why << ": after " << second + 1 << " s the ball is not on the lift";
        }
        if (!c.jump) EXPECT_TRUE(arrived()) << c.why;
        stage.engine.Destroy(*ball);
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

// The real ball on a running cart with a bumper at its front, the player holding the way the cart
// runs: the ball rolls up against the bumper and must stay pressed there for the rest of the ride,
// never knocked back (a ball that bounces off the deck for a moment must not meet the bumper as a
// wall rushing at it), and never off the cart.
TEST_F(MechanismContentTest, ABallHeldAgainstARunningCartsBumperStaysAgainstIt) {
    struct Case {
        const char* why;
        double from;  // the cart's middle
        double to;
        double force;
        float ballAt;  // from the cart's middle
    };
    const Case cases[] = {{"rolled into it from the back, right", 6, 30, 1.5, -2.5f},
                          {"set down next to it, right", 6, 30, 1.5, 1.6f},
                          {"rolled into it from the back, left, fast", 34, 10, -3, 2.5f}};
    // The deck's length and the bumper's width in metres. The bumper's face is thus 3 - 0.6 = 2.4
    // m ahead of the cart's middle.
    constexpr float kDeck = 6, kBumper = 0.6f;
    RegisterBallTemplates(stage.engine);
    for (const Case& c : cases) {
        BuildMap(FlatMapWith(
            {Point(60, "Level/Waypoint", c.to, 3), Rect(50, "Level/RailCart", c.from - kDeck / 2, 2.5, kDeck, 1,
                                                        {{"endingPoint", 60}, {"XForce", c.force}, {"Bumper", 1.0}})}));
        GameObject& cart = *Named("RailCart 50");
        auto* rail = cart.transform().Find("Deck")->gameObject().GetComponent<game::ZoRailMover>();
        // Mirrors the leftward case, so that one gap formula serves both directions.
        float ahead = c.force > 0 ? 1.0f : -1.0f;
        auto ball = stage.engine.Instantiate("Balls/Kippo", {static_cast<float>(c.from) + c.ballAt, 4.05f, 0});
        // Sent once and never released, so the ball keeps pushing towards the bumper during the
        // whole ride.
        stage.Trigger(game::EnumUtil::INPUT_EVENT, c.force > 0 ? "RightPressed" : "LeftPressed");
        // How far the ball's edge is from the bumper's face, along the way the cart runs.
        auto gap = [&] {
            float onCart = (ball->transform().position().x - cart.transform().position().x) * ahead;
            // 0.5 is the ball's radius. Set down 1.6 m ahead of the middle, the ball starts with a
            // gap of 2.4 - 2.1 = 0.3 m; from 2.5 m behind it starts with 4.4 m. Touching gives 0.
            return kDeck / 2 - kBumper - (onCart + 0.5f);
        };
        bool against = false;
        int step = 0;
        for (; step < 20 * 60 && !rail->Stoped; ++step) {
            // Goes frame by frame, as a knock that lasts only a few frames would slip through
            // steps of a second.
            stage.session.Frames(1);
            ASSERT_GT(ball->transform().position().y, 3.9f) << c.why << ": after " << step << " steps it fell off";
            // Until the ball first comes within 2 cm the gap is free, as it is still rolling up.
            // From then on 5 cm is the limit; the 3 cm between the two leave room for small shifts
            // at the contact.
            if (!against) {
                against = gap() < 0.02f;
                continue;
            }
            ASSERT_LT(gap(), 0.05f) << c.why << ": " << step << " steps into the ride it was knocked off the bumper";
        }
        // Without this a ball that never reached the bumper would pass, as the limit above would
        // never have been applied.
        EXPECT_TRUE(against) << c.why << ": it never got to the bumper";
        EXPECT_TRUE(rail->Stoped) << c.why << ": the cart got to its end";
        stage.engine.Destroy(*ball);
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

// The real ball standing on a bobbing ledge: the ledge must take it along up, down and sideways,
// and while it sinks the ball must still touch it, so a jump pressed then is taken.
TEST_F(MechanismContentTest, ABallStandingOnABobbingLedgeRidesItAndJumpsFromItWhileItSinks) {
    struct Case {
        const char* why;
        glm::vec2 from;
        // How far the ledge moves from where it is placed, not a world position.
        glm::vec2 offset;
        double duration;
        const char* ease;
    };
    const Case cases[] = {{"up and down", {8, 3}, {0, 1.5f}, 2, "easeInOutSine"},
                          {"down first, steadily", {8, 5}, {0, -2}, 1.5, "linear"},
                          {"sideways", {8, 3}, {4, 0}, 2, "easeInOutSine"}};
    RegisterBallTemplates(stage.engine);
    for (const Case& c : cases) {
        BuildMap(FlatMapWith({Rect(50, "Level/TweenPlatform", c.from.x - 1.5, c.from.y - 0.25, 3, 0.5,
                                   {{"TargetPostionX", c.offset.x},
                                    {"TargetPostionY", c.offset.y},
                                    {"Duration", c.duration},
                                    {"easeType", c.ease},
                                    {"delay", 0.25}})}));  // the ball lands first
        GameObject& ledge = *Named("TweenPlatform 50");
        auto ball = stage.engine.Instantiate("Balls/Kippo", {c.from.x, c.from.y + 0.755f, 0});
        auto* touch = ball->GetComponent<platform::Collider>();
        auto onLedge = [&] { return glm::vec2(ball->transform().position() - ledge.transform().position()); };
        float lastY = ledge.transform().position().y;
        int sinkingSteps = 0;
        bool jumped = false;
        // Covers the delay and one way there and back: for a duration of 2 s that is (0.25 + 4) *
        // 60 = 255 frames. The jump ends it earlier.
        for (int step = 1; step <= (0.25 + 2 * c.duration) * 60 && !jumped; ++step) {
            stage.session.Frames(1);
            float y = ledge.transform().position().y;
            // Counts frames of sinking in a row and starts over as soon as the ledge rises or
            // stands still.
            sinkingSteps = y < lastY ? sinkingSteps + 1 : 0;
            lastY = y;
            ASSERT_LT(std::abs(onLedge().x), 0.5f)
                << c.why << ": after " << step << " steps the ball is off the middle";
            ASSERT_NEAR(onLedge().y, 0.75f, 0.1f) << c.why << ": after " << step << " steps the ball is not on it";
            // The sideways ledge never gets past this line, so it is tested for carrying the ball
            // only.
            if (sinkingSteps == 0) continue;
            // Asked at every sinking frame, since a ledge dropping away under the ball would break
            // the contact for moments that a check at the jump alone could miss.
            ASSERT_TRUE(touch->IsTouchingLayers()) << c.why << ": after " << step << " steps, sinking, the ball is "
                                                   << "not on the ground";
            if (sinkingSteps == 30) {  // half a second into its way down
                stage.Trigger(game::EnumUtil::INPUT_EVENT, "Jump");
                stage.session.Step(0.3);
                EXPECT_GT(onLedge().y, 1.5f) << c.why << ": a jump pressed on the sinking ledge was lost";
                jumped = true;
            }
        }
        // Sideways there must be no jump, and in the other cases there must be one; otherwise the
        // ledge never sank for 30 frames and the jump went untested.
        EXPECT_EQ(jumped, c.offset.y != 0) << c.why;
        stage.engine.Destroy(*ball);
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

// A ledge that rises and starts again from below drops out from under the ball at the restart:
// the ball is left in the air where it was, not pulled down with the ledge.
TEST_F(MechanismContentTest, ALoopingLedgeStartingAgainLeavesTheBallWhereItWas) {
    RegisterBallTemplates(stage.engine);
    BuildMap(FlatMapWith({Rect(
        50, "Level/TweenPlatform", 6.5, 2.75, 3, 0.5,
        {{"TargetPostionY", 2.0}, {"Duration", 1.0}, {"easeType", "linear"}, {"loopType", "loop"}, {"delay", 0.25}})}));
    GameObject& ledge = *Named("TweenPlatform 50");
    auto ball = stage.engine.Instantiate("Balls/Kippo", {8, 3.755f, 0});
    stage.session.Step(0.25);  // landed
    float ledgeWas = ledge.transform().position().y;
    float ballWas = ball->transform().position().y;
    bool restarted = false;
    // 90 frames are 1.5 s, enough for the restart, which is due after 1 s of rising.
    for (int step = 1; step <= 90 && !restarted; ++step) {
        stage.session.Frames(1);
        float ledgeY = ledge.transform().position().y;
        float ballY = ball->transform().position().y;
        // Rising 2 m in 1 s, the ledge moves about 3 cm a frame, so a drop of more than 1 m in a
        // single frame can only be the restart.
        restarted = ledgeY < ledgeWas - 1;
        if (restarted) {
            // The 0.2 m leave room for the ball's own fall in that frame, far less than the
            // ledge's drop.
            EXPECT_GT(ballY, ballWas - 0.2f) << "the ball was pulled down with the ledge";
        } else {
            ASSERT_NEAR(ballY - ledgeY, 0.75f, 0.1f) << "after " << step << " steps the ball is not riding it up";
        }
        ledgeWas = ledgeY;
        ballWas = ballY;
    }
    EXPECT_TRUE(restarted);
}

// A block the ball let fall after the checkpoint it revives at stands again once its reset has
// put it back, through a pause too, and falls again when the ball comes back to its trigger: a
// trapdoor works on every try. One that fell before that checkpoint is put back and falls
// again, as the ball found it when it reached the checkpoint.
TEST_F(MechanismContentTest, AFallenBlockStandsAgainAfterAReviveOnlyIfItFellAfterTheCheckpoint) {
    struct Case {
        const char* why;
        bool checkPointAfterFall;
    };
    // The case that sets the cleared checkpoint comes last, so the first runs without it having
    // been touched here.
    for (const Case& c : {Case{"fell with no checkpoint reached", false}, Case{"fell before checkpoint 1", true}}) {
        Build({});
        GameObject& block = *Named("FallingBlock 11");
        GameObject& trigger = *Named("FallTrigger 10");
        // A copy of where the block was placed, since the reference to the block follows it down.
        const glm::vec3 placed = block.transform().position();
        auto fell = [&] { return block.transform().position().y < placed.y - 1; };
        TouchWith("Kippo", trigger);
        stage.session.Step(2);
        ASSERT_TRUE(fell()) << c.why;

        // Set directly, without leading a ball through the checkpoint, and only after the fall, as
        // the order of the two is what the case is about.
        if (c.checkPointAfterFall) game::DataCentre::clearedCheckPoints = 1;
        stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelRevive");
        stage.session.Step(0.5 + 0.5);  // its reset's delay, and some
        // Paused and resumed with no frame between them, then a second is played: a block put back
        // must not be let go by the resume.
        stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelPaused");
        stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelResume");
        stage.session.Step(1);
        if (c.checkPointAfterFall) {
            EXPECT_TRUE(fell()) << c.why << ": put back, it falls again";
        } else {
            EXPECT_LT(glm::distance(block.transform().position(), placed), 0.01f)
                << c.why << ": it does not stand again";
            // Standing still is not enough: the trigger was used up before the revive and must
            // work a second time.
            TouchWith("Kippo", trigger);
            stage.session.Step(2);
            EXPECT_TRUE(fell()) << c.why << ": the ball back at its trigger does not let it fall";
        }
        stage.engine.Destroy(*Named("Level 1"));
        stage.session.Frames(1);
    }
}

TEST_F(MechanismContentTest, LinksAndSwitchesReachTheObjectsTheyName) {
    Build({Point(60, "Level/Waypoint", 30, 3), Point(61, "Level/Waypoint", 24, 8),
           Rect(50, "Level/RailCart", 24, 3, 3, 1, {{"endingPoint", 60}}),
           Rect(51, "Level/PointToPointMover", 20, 3, 3, 0.5, {{"Target", 61}}), Point(52, "Level/Rotator", 12, 7),
           Rect(53, "Level/TurnOnComonent", 14, 2, 1, 2, {{"State", false}, {"Component1", 52}, {"Component2", 50}}),
           Point(54, "Level/OnReviveReseter", 25, 5, {{"Target", 51}, {"AfterTime", 0.5}}),
           Rect(55, "Level/Toggle", 16, 2, 1, 2, {{"Activate1", 52}, {"Deactivate1", 51}})});
    auto* rail = Named("RailCart 50")->transform().Find("Deck")->gameObject().GetComponent<game::ZoRailMover>();
    EXPECT_EQ(rail->endingPoint.Get(), Named("Waypoint 60"));
    EXPECT_EQ(rail->rotateOnMove.size(), 2u);
    auto* mover = Named("PointToPointMover 51")->GetComponent<game::ZoPointToPointMover>();
    EXPECT_EQ(mover->Target.Get(), Named("Waypoint 61"));
    // The reset was placed as object 54, but its component ends up on the object it targets.
    EXPECT_EQ(Named("PointToPointMover 51")->GetComponent<game::OnReviveReseter>()->AfterTime, 0.5f);
    auto* zone = Named("TurnOnComonent 53")->GetComponent<game::ZoTurnOnComonent>();
    ASSERT_EQ(zone->component.size(), 2u);
    // The list follows the field order, so index 1 is Component2, the cart 50. The size check
    // above is an ASSERT so that this index is valid.
    EXPECT_EQ(zone->component[1].Get(), rail) << "a cart is switched by its rail mover";
    // The toggle's Deactivate1 target, the mover 51, was found above: what a toggle takes away
    // starts present, what it brings in does not.
    EXPECT_EQ(Named("Rotator 52"), nullptr) << "what a toggle brings in starts away";
}

}  // namespace
}  // namespace kippo::content
