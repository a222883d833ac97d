/*
 * Follows a map from its text to a running level. The loader turns the text into a LevelMap,
 * LevelContentLoader::Build turns each placed object into engine objects through a table of
 * builders, and the tests then read the components or let time pass and count the events sent.
 * Tests on the fixture share its stage only within one test, while the edge tests make a new stage
 * for each case. The last two tests cover the way out: a build that fails starts no level, and a
 * map that cannot be played leads to the menu.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/LevelCamera.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelDecoration.hpp"
#include "content/levels/LevelLook.hpp"
#include "content/levels/LevelMapContent.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapTestMap.hpp"
#include "content/levels/LevelSchema.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/core/ZoEventEmmiter.hpp"
#include "game/levels/CheckPoint.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/levels/ZoCheckPointCrossed.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/levels/ZoStar.hpp"
#include "game/levels/ZoTimeAttackLevel.hpp"
#include "game/levels/ZoTurnOffKinemetics.hpp"
#include "platform/anim/Armature.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "support/LevelStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::content {
namespace {

using game::DataCentre;
using game::EnumUtil;
using platform::GameObject;

// Loads text that is expected to be valid. A failed load is recorded with its first error and
// gives an empty map instead of dereferencing an empty optional, so the calling test goes on to
// its own checks.
LevelMap MapOf(const std::string& text) {
    LevelMapLoad load = LevelMapLoader::LoadText(text, "test.tmj");
    EXPECT_TRUE(load.ok()) << (load.ok() ? "" : load.errors[0].ToString());
    return load.ok() ? *load.map : LevelMap{};
}

// googletest constructs the fixture anew for each test, so no test sees the objects, the events or
// the log of another one's stage.
class LevelContentTest : public ::testing::Test {
protected:
    LevelContentTest() {
        // Registered before a test builds anything, because a level that cannot be played asks for
        // this scene by name.
        stage.engine.scenes().Register("MenuScene", [](platform::Engine& e) { e.CreateObject("Menu"); });
    }

    // Makes the root object that a level is built under. The pointer is filled while BuildBatch
    // runs its callback, so it is read only after the batch. Every call creates another "Level 1".
    GameObject& LevelObject() {
        GameObject* made = nullptr;
        stage.engine.BuildBatch([&] { made = &stage.engine.CreateObject("Level 1"); });
        return *made;
    }
    // Each call also creates a new level object, which a test that counts objects has to add in. A
    // test can pass its own builder table to leave a template without a builder.
    LevelContent Build(const LevelMap& map, const LevelObjectBuilders& builders = LevelObjectBuilders::Standard()) {
        return LevelContentLoader::Build(stage.engine, map, LevelObject(), builders);
    }
    GameObject& Named(std::string_view name) {
        GameObject* found = stage.engine.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    testing::LevelStage stage;
};

TEST_F(LevelContentTest, EveryTemplateOfTheMapsHasABuilder) {
    // Goes by the schema and not by a list kept here, so a template added there without a builder
    // fails this test.
    for (const LevelTemplate& row : LevelSchema::Get().Templates())
        EXPECT_NE(LevelObjectBuilders::Standard().Find(row.name), nullptr) << row.name;
}

TEST_F(LevelContentTest, EachPlacedObjectBecomesItsComponentsAndTheLevelStarts) {
    nlohmann::json text = testing::TestMap();
    // The first shape gets only a layer and the second only a tag, so the checks below see both a
    // given value and one left at its default.
    testing::SetProperty(testing::ObjectOf(text, 1), "Layer", "string", "NonJumpable");
    testing::SetProperty(testing::ObjectOf(text, 2), "Tag", "string", "Enemy");
    LevelMap map = MapOf(text.dump());
    LevelContent content = Build(map);
    ASSERT_TRUE(content.ok()) << content.problems[0];
    // A warning does not make the content fail: ok() held above although the star's effect
    // template is absent from this stage.
    EXPECT_EQ(content.warnings, std::vector<std::string>{
                                    "test.tmj: no effect template \"Effects/StarBurst\": its stars burst without one"});

    // The ground: a box and a polygon, on the layer and with the tag the map gives.
    GameObject& floor = Named("Ground 1");
    EXPECT_EQ(floor.layer(), stage.physics.layers().NameToLayer("NonJumpable"));
    // The floor spans x 0 to 40 and y 0 to 2, and the object stands at the middle of it: (20, 1).
    EXPECT_EQ(floor.GetComponent<platform::BoxCollider2D>()->size(), glm::vec2(40, 2));
    EXPECT_EQ(glm::vec2(floor.transform().position()), glm::vec2(20, 1));
    GameObject& slope = Named("Ground 2");
    EXPECT_EQ(slope.tag(), "Enemy");
    EXPECT_EQ(slope.layer(), 0);
    ASSERT_NE(slope.GetComponent<platform::PolygonCollider2D>(), nullptr);
    // Finding the component alone would not show that the outline was turned into physics shapes.
    EXPECT_GT(slope.GetComponent<platform::PolygonCollider2D>()->shapeCount(), 0);

    GameObject& star = Named("Star 4");
    EXPECT_TRUE(star.GetComponent<platform::BoxCollider2D>()->isTrigger());
    auto* starEmitter = star.GetComponent<game::ZoEventEmmiter>();
    EXPECT_EQ(starEmitter->eventType, EnumUtil::PLAYER_EVENT);
    EXPECT_EQ(starEmitter->eventName, "CollectedStar");
    // The loader's list for an object is Kippo, Dodido, Flash, Piranha and Aqua.
    EXPECT_EQ(starEmitter->PlayerTags.size(), 5u);
    EXPECT_EQ(star.GetComponent<game::ZoStar>()->particleEffect, "Effects/StarBurst");

    EXPECT_EQ(Named("CheckPoint 6").GetComponent<game::CheckPoint>()->checkPointID, 1);
    auto* flag = Named("CheckPointFlag 7").GetComponent<game::ZoCheckPointCrossed>();
    // A flag is tied to its checkpoint by this number, not by a reference, so it must equal the
    // one of CheckPoint 6.
    EXPECT_EQ(flag->checkPointID, 1);
    EXPECT_TRUE(flag->animationComponent->HasAnimation("2") && flag->animationComponent->HasAnimation("3"));
    // Goal, pit and star are built from the same emitter component, and the event name is what
    // tells them apart.
    EXPECT_EQ(Named("Goal 8").GetComponent<game::ZoEventEmmiter>()->eventName, "LevelComplete");
    EXPECT_EQ(Named("Pit 9").GetComponent<game::ZoEventEmmiter>()->eventName, "LevelFailed");

    GameObject& block = Named("FallingBlock 11");
    auto* body = block.GetComponent<platform::Rigidbody2D>();
    EXPECT_TRUE(body->isKinematic()) << "held until the ball reaches its trigger";
    EXPECT_FALSE(block.GetComponent<platform::BoxCollider2D>()->isTrigger());
    // Tiled turns clockwise for positive angles and the world counter-clockwise, so 90 becomes
    // -90, which the engine reports as 270.
    EXPECT_NEAR(block.transform().eulerAngles().z, 270, 1e-3) << "turned 90 degrees clockwise in Tiled";
    EXPECT_FLOAT_EQ(block.GetComponent<game::OnReviveReseter>()->AfterTime, 0.5f);
    auto* release = Named("FallTrigger 10").GetComponent<game::ZoTurnOffKinemetics>();
    // The link runs the other way once built: on the map the block names its trigger, here the
    // trigger holds the body it is to release.
    ASSERT_EQ(release->toKenemtics.size(), 1u);
    EXPECT_EQ(release->toKenemtics[0].Get(), body);
    EXPECT_EQ(Named("Decoration 12").GetComponent<LevelDecoration>()->Drawing, "Tree");
    EXPECT_EQ(Named("Start").GetComponent<platform::Collider>(), nullptr) << "a marker only";

    auto* level = content.session->GetComponent<game::ZoLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(glm::vec2(level->StartingPoint->transform().position()), glm::vec2(2, 3));
    ASSERT_EQ(level->CheckPoints.size(), 1u);
    // The level keeps the place where the ball comes back, the respawn point, and not the
    // checkpoint's trigger or its flag.
    EXPECT_EQ(glm::vec2(level->CheckPoints[0]->transform().position()), glm::vec2(15, 3));
    EXPECT_EQ(level->TotalStarsToCollect, 1);
    // No frame has been stepped yet, so the start event and the ball at the starting point must
    // both come out of Build itself.
    EXPECT_EQ(stage.recorder->Count("LevelStart"), 1);
    ASSERT_EQ(stage.Balls().size(), 1u);
    EXPECT_EQ(glm::vec2(stage.Balls()[0]->transform().position()), glm::vec2(2, 3));
}

// The camera is built under its episode's sky before the map is read; the map's theme and its
// own sky colours then repaint it, a colour the map leaves out staying its theme's.
TEST_F(LevelContentTest, TheMapsSkyRepaintsTheEpisodesSky) {
    GameObject* camera = nullptr;
    // Built with a theme other than the map's, so that finding the meadow colours afterwards
    // proves the repaint. It has to come before Build, which paints the sky of a camera that is
    // already there.
    stage.engine.BuildBatch([&] { camera = &BuildLevelCamera(stage.engine, {.theme = "Desert"}).gameObject(); });
    nlohmann::json text = testing::TestMap();  // a "DerezIdude" map
    testing::SetProperty(text, "SkyTop", "color", "#ff102040");
    ASSERT_TRUE(Build(MapOf(text.dump())).ok());

    const LevelTheme& meadow = LevelTheme::Named("DerezIdude");
    auto sprites = camera->GetComponents<platform::ShapeSprite>();
    ASSERT_EQ(sprites.size(), 1u) << "one sky, painted over";
    // "#ff102040" holds alpha ff, then 10, 20 and 40 in hex, which are 16, 32 and 64.
    EXPECT_EQ(sprites[0]->color, glm::vec4(16, 32, 64, 255) / 255.0f);
    EXPECT_EQ(sprites[0]->shape.endColor, meadow.skyBottom);
    // The camera's background must follow the sky's lower colour, or the old theme would stay
    // behind the new sky.
    EXPECT_EQ(camera->GetComponent<platform::Camera>()->background, meadow.skyBottom);
}

// The test map's level started on `fresh`; its ball, or null when it did not start.
GameObject* StartTestLevel(testing::LevelStage& fresh) {
    // The edge tests do not use the fixture, so the menu scene has to be registered here.
    fresh.engine.scenes().Register("MenuScene", [](platform::Engine&) {});
    GameObject* root = nullptr;
    fresh.engine.BuildBatch([&] { root = &fresh.engine.CreateObject("Level 1"); });
    if (!LevelContentLoader::Build(fresh.engine, MapOf(testing::TestMap().dump()), *root).ok()) return nullptr;
    return fresh.Balls().size() == 1 ? fresh.Balls()[0] : nullptr;
}

// The test map is 40 x 10 m with its floor from y 0 to 2: a ball past the goal end, or below the
// lowest ground (the start end's too), fails the level like a pit; one over the map does not.
TEST(LevelEdgesTest, ABallPastTheGoalEndOrBelowTheGroundFailsTheLevel) {
    struct Row {
        const char* what;
        glm::vec2 at;
        bool fails;
    };
    // The goal end lies at x 40 and the floor's underside at y 0, so 41.6 and -1.6 are each 1.6 m
    // outside.
    for (Row row :
         {Row{"past the right end", {41.6f, 5}, true}, Row{"under the floor", {10, -1.6f}, true},
          Row{"under the floor at the start end", {-0.6f, -1.6f}, true}, Row{"over the floor", {10, 4}, false},
          Row{"at the left end, still on the floor", {0.6f, 2.5f}, false}}) {
        // A new stage for each row, as a failed level and its event count would otherwise carry
        // over into the next.
        testing::LevelStage fresh;
        GameObject* ball = StartTestLevel(fresh);
        ASSERT_NE(ball, nullptr);
        ball->transform().SetPosition({row.at, 0});
        fresh.session.Frames(3);
        // Three frames have passed with the ball still out of bounds, so a count of 1 also shows
        // that the event is not sent again each frame.
        EXPECT_EQ(fresh.recorder->Count("LevelFailed"), row.fails ? 1 : 0) << row.what;
    }
}

// The start end is a wall: even a ball flung at it, low or high, stays in the level.
TEST(LevelEdgesTest, ABallFlungAtTheStartEndStaysInTheLevel) {
    // The first throw is level and the second climbs, to try the wall's height as well. From the
    // start at x 2 a speed of 40 covers the distance to the end in 0.05 seconds, so a fast body
    // must not slip through between steps.
    for (glm::vec2 velocity : {glm::vec2(-40, 0), glm::vec2(-20, 25)}) {
        testing::LevelStage fresh;
        GameObject* ball = StartTestLevel(fresh);
        ASSERT_NE(ball, nullptr);
        ball->GetComponent<platform::Rigidbody2D>()->SetVelocity(velocity);
        fresh.session.Step(4);
        EXPECT_EQ(fresh.recorder->Count("LevelFailed"), 0) << velocity.y;
        EXPECT_GT(ball->transform().position().x, 0) << velocity.y;
    }
}

TEST_F(LevelContentTest, ATimeAttackMapPlaysAgainstItsVanishingPlatforms) {
    LevelMapLoad load = LevelMapLoader::LoadFile(std::string(KIPPO_ASSETS_DIR) + "/levels/test/timeattack.tmj");
    ASSERT_TRUE(load.ok());
    LevelContent content = Build(*load.map);
    ASSERT_TRUE(content.ok());
    EXPECT_NE(content.session->GetComponent<game::ZoTimeAttackLevel>(), nullptr);
    // LevelType is static and belongs to no one level; building this map must have set it.
    EXPECT_EQ(DataCentre::LevelType, EnumUtil::TIME_ATTACK);

    auto platformsLeft = [&] {
        int count = 0;
        // Adds the comparison as 0 or 1, so a platform counts as long as an object of its name can
        // still be found.
        for (int n : {1, 2, 3, 4}) count += stage.engine.Find("Vanishing " + std::to_string(n)) != nullptr;
        return count;
    };
    EXPECT_EQ(platformsLeft(), 4);
    // At 6.5 seconds only the platform with Life 6 has run out, leaving 3.
    stage.session.Step(6.5);  // Life 6, 7, 8 and 9 seconds
    EXPECT_EQ(platformsLeft(), 3);
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive");
    // Brings the total to 9.5 seconds, past the longest Life of 9. Had the revive started the
    // clocks again, the remaining three would still stand here, as the first of them would last
    // until 13.5.
    stage.session.Step(3);
    EXPECT_EQ(platformsLeft(), 0) << "a revive brings none back";
}

TEST_F(LevelContentTest, AFaultWhileBuildingLeavesNothingAndStartsNoLevel) {
    LevelObjectBuilders withoutStars;
    for (const LevelTemplate& row : LevelSchema::Get().Templates()) {
        // Copies the standard table except for the star's builder, so that the build meets exactly
        // one object it cannot make.
        if (row.name != templates::kStar)
            withoutStars.Register(row.name, *LevelObjectBuilders::Standard().Find(row.name));
    }
    // Counted before Build, whose call to LevelObject adds one object that is to remain.
    size_t before = stage.engine.objectCount() + 1;  // and the level object
    LevelContent content = Build(MapOf(testing::kTestMapText), withoutStars);
    ASSERT_EQ(content.problems.size(), 1u);
    EXPECT_EQ(content.problems[0], "test.tmj: object 4: the game has no Level/Star to build");
    EXPECT_EQ(content.session, nullptr);
    // A frame goes by before counting, so that a removal put off to the end of a frame has been
    // carried out.
    stage.session.Frames(1);
    EXPECT_EQ(stage.engine.objectCount(), before);
    EXPECT_EQ(stage.recorder->Count("LevelStart"), 0);
}

// A level object whose map cannot be played sends the player back to the menu, saying why.
TEST_F(LevelContentTest, AMapThatCannotBePlayedGoesBackToTheMenu) {
    // These parts of messages are announced before the cases run, since the errors are logged
    // while they do. The last of them serves two cases.
    testing::ExpectLogError("has no map yet");
    testing::ExpectLogError("not JSON");
    testing::ExpectLogError("unknown type \"Level/Tree\"");
    testing::ExpectLogError("cannot be played");
    testing::TempFolder folder("maps");
    nlohmann::json unknownTemplate = testing::TestMap();
    testing::ObjectOf(unknownTemplate, 12)["type"] = "Level/Tree";
    struct Case {
        const char* why;
        std::string text;  // none: no file at all
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"no map yet", "", {"level 1-5 has no map yet (assets/levels/e1/l05.tmj): back to the menu"}},
        {"not JSON",
         "{\"type\": \"map\",",
         {"level 1-5 cannot be played: assets/levels/e1/l05.tmj has 1 error: back to the menu"}},
        {"a fault the checker finds",
         unknownTemplate.dump(),
         {"assets/levels/e1/l05.tmj: object 12 (Level/Tree): unknown type \"Level/Tree\"",
          "level 1-5 cannot be played: assets/levels/e1/l05.tmj has 1 error: back to the menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string file = folder.File(std::string(c.why) + ".tmj");
        // With no text the file is not created at all, so the first case meets an absent file and
        // not an empty one.
        if (!c.text.empty()) std::ofstream(file) << c.text;
        // The second and third cases expect the same closing line, so one left over from the case
        // before would hide that it was not logged again.
        stage.game.log.Clear();
        GameObject* made = nullptr;
        stage.engine.BuildBatch([&] {
            made = &stage.engine.CreateObject("Level 5");
            // The three fields must be set before the batch ends, because the outcome is checked
            // right after it.
            auto& reader = made->AddComponent<LevelMapContent>();
            reader.mapFile = file;
            // The map is read from the temporary folder, while messages carry this name, which is
            // why the expected lines can be fixed text.
            reader.displayName = "assets/levels/e1/l05.tmj";
            reader.levelName = "1-5";
        });
        EXPECT_FALSE(made->GetComponent<LevelMapContent>()->built());
        // A refused map must not leave a half-built level under its object.
        EXPECT_EQ(made->transform().children().size(), 0u);
        for (const std::string& line : c.logged) EXPECT_TRUE(stage.game.log.Contains(line)) << line;
        ASSERT_TRUE(stage.session.RunUntil([&] { return stage.engine.activeScene().name == "MenuScene"; }, 1));
        EXPECT_EQ(stage.recorder->Count("LevelStart"), 0);
    }
}

}  // namespace
}  // namespace kippo::content
