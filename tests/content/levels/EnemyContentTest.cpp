#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/SoundTable.hpp"
#include "content/levels/BombCues.hpp"
#include "content/levels/EnemyBuilders.hpp"
#include "content/levels/LevelContentLoader.hpp"
#include "content/levels/LevelMapLoader.hpp"
#include "content/levels/LevelMapTestMap.hpp"
#include "game/audio/AudioController.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/balls/Kippo.hpp"
#include "game/camera/CameraManager.hpp"
#include "game/enemies/StoneBreakController.hpp"
#include "game/enemies/ZoDonutKing.hpp"
#include "game/enemies/ZoEnemy.hpp"
#include "game/enemies/Zo_DonutBomb.hpp"
#include "game/enemies/Zo_DonutHalmet.hpp"
#include "game/enemies/Zo_DonutSimple.hpp"
#include "platform/anim/CameraRig.hpp"
#include "platform/anim/CameraShake.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "support/EventProbe.hpp"
#include "support/LevelStage.hpp"

namespace kippo::content {
namespace {

using game::DataCentre;
using game::EnumUtil;
using nlohmann::json;
using platform::GameObject;
using testing::MapWith;
using testing::Point;
using testing::Rect;

// Writes the objects out as JSON text first, so the tests go through the loader's parsing as well
// as its checks.
LevelMapLoad Load(const std::vector<json>& objects) {
    return LevelMapLoader::LoadText(MapWith(objects).dump(), "test.tmj");
}

// The test map's floor is at y = 2: a donut's centre stands 0.6 m above it.
constexpr double kDonutY = 2.6;

// Clear of the test map's falling block, which hangs over x = 10.
constexpr float kBombX = 34;

// A donut of `kind` at x = 10 between patrol points at `left` and `right`.
std::vector<json> Donut(const char* kind, json fields, double left = 8, double right = 12) {
    // The patrol fields name the two waypoints by object id, so 60 and 61 must match the points
    // returned below. The donut itself is 50, the id the map check expects in its errors.
    fields["Point_left"] = 60;
    fields["Point_right"] = 61;
    return {Point(60, "Level/Waypoint", left, kDonutY), Point(61, "Level/Waypoint", right, kDonutY),
            Point(50, kind, 10, kDonutY, fields)};
}

// The king standing at (20, 3.6) with its arena: the zones, a weak point on its left and two spawn points.
std::vector<json> Arena(json kingFields = json::object()) {
    kingFields["SpawnLeft"] = 71;
    kingFields["SpawnRight"] = 72;
    // The order is part of the contract: the map check test removes the entry trigger at index 3,
    // the fight trigger at index 4 and the hit point as the last element.
    return {Point(71, "Level/Waypoint", 12, 8),
            Point(72, "Level/Waypoint", 28, 8),
            Point(70, "Boss/DonutKing", 20, 3.6, kingFields),
            Rect(73, "Boss/EntryTrigger", 4, 2, 1, 4),
            Rect(74, "Boss/FightTrigger", 6, 2, 1, 4, {{"king", 70}}),
            Rect(75, "Boss/HitPoint", 17.6, 2.2, 0.8, 1.4, {{"king", 70}})};
}

TEST(EnemyMapCheckTest, EachEnemyFaultIsOneErrorByObjectAndField) {
    struct Case {
        const char* why;
        std::vector<json> objects;
        int objectId;
        const char* field;
        const char* message;
    };
    std::vector<json> noHitPoint = Arena();
    noHitPoint.pop_back();
    std::vector<json> noFight = Arena();
    noFight.erase(noFight.begin() + 4);
    std::vector<json> noEntry = Arena();
    noEntry.erase(noEntry.begin() + 3);
    // Each case breaks one rule, so exactly one error is due. The patrol ends at 8 and 8.1, for
    // example, are 0.1 m apart, inside the 0.3 m limit. An empty field name means that the fault
    // lies with the object as a whole.
    const Case cases[] = {
        {"a donut missing a patrol point",
         {Point(60, "Level/Waypoint", 8, kDonutY), Point(50, "Enemy/DonutSimple", 10, kDonutY, {{"Point_left", 60}})},
         50,
         "Point_right",
         "is missing"},
        {"a donut whose patrol ends are one spot", Donut("Enemy/DonutHalmet", json::object(), 8, 8.1), 50,
         "Point_right", "within 0.3 m"},
        {"a donut with no lives", Donut("Enemy/DonutSimple", {{"Lives", 0}}), 50, "Lives", "1 or more"},
        {"a king that falls to no hit at all", Arena({{"totalPowers", 0.0}}), 70, "totalPowers", "1 or more"},
        {"a king that nothing can hit", noHitPoint, 70, "", "could never be hit"},
        {"a king whose fight never starts", noFight, 70, "", "would never start"},
        {"a king never announced", noEntry, 70, "", "never come in"},
    };
    for (const Case& c : cases) {
        LevelMapLoad load = Load(c.objects);
        // Must be an ASSERT: the lines below read errors[0], which does not exist when the list is
        // empty.
        ASSERT_EQ(load.errors.size(), 1u) << c.why << (load.errors.empty() ? "" : ": " + load.errors[0].ToString());
        EXPECT_EQ(load.errors[0].objectId, c.objectId) << c.why;
        EXPECT_EQ(load.errors[0].field, c.field) << c.why;
        EXPECT_NE(load.errors[0].message.find(c.message), std::string::npos) << c.why << ": " << load.errors[0].message;
    }
    EXPECT_TRUE(Load(Arena()).ok()) << "a whole arena is a level's goal";
}

// A stage with sound, a camera and the enemy templates, but no level: a test calls Build for that.
// Build sets `level`, and a test that builds again destroys the old level first, so that Find
// cannot return an enemy from it.
class EnemyContentTest : public ::testing::Test {
protected:
    EnemyContentTest() {
        // A one-object scene under the menu's name, so that loading MenuScene here does not need
        // the game's real menus.
        stage.engine.scenes().Register("MenuScene", [](platform::Engine& e) { e.CreateObject("Menu"); });
        RegisterEnemyTemplates(stage.engine);
        stage.engine.BuildBatch([this] {
            stage.engine.CreateObject("SoundManager").AddComponent<game::SoundManager>().sounds = SoundTable();
            GameObject& camera = stage.engine.CreateObject("Camera");
            camera.AddComponent<platform::CameraRig>();
            shake = &camera.AddComponent<platform::CameraShake>();
            camera.AddComponent<game::CameraManager>();
        });
    }
    // The flag is static and the stone test switches it on; left on, it would reach the tests that
    // follow.
    ~EnemyContentTest() override { DataCentre::SpecailPowerPressed = false; }

    // Takes the objects all the way to a running level. A failed ASSERT leaves this function
    // alone, not the calling test, which goes on with its next line.
    void Build(const std::vector<json>& objects) {
        LevelMapLoad load = Load(objects);
        ASSERT_TRUE(load.ok()) << load.errors[0].ToString();
        // Kept in a member, so the map lives on after this function while the level built from it
        // is in use.
        map_ = std::move(*load.map);
        stage.engine.BuildBatch([&] { level = &stage.engine.CreateObject("Level 1"); });
        LevelContent content = LevelContentLoader::Build(stage.engine, map_, *level);
        ASSERT_TRUE(content.ok()) << content.problems[0];
        // One frame lets the new level run before a test looks into it.
        stage.session.Frames(1);
    }
    template <class T>
    T* Find() const {
        return stage.engine.FindObjectOfType<T>();
    }
    // A ball (tagged Kippo, no gravity) out of the way; Put moves it in so its zones see it anew.
    GameObject& Ball() {
        // Made on first use and then shared by all the levels of a test. It is not part of
        // `level`, so destroying a level leaves it in place, along with its tag and components.
        if (ball_) return *ball_;
        stage.engine.BuildBatch([&] {
            ball_ = &stage.engine.CreateObject("Ball");
            ball_->SetTag("Kippo");
            ball_->transform().SetPosition({-30, 30, 0});
            // Without gravity the ball stays where Put leaves it, so a test decides exactly which
            // zone it is in.
            ball_->AddComponent<platform::Rigidbody2D>().SetGravityScale(0);
            ball_->AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
        });
        return *ball_;
    }
    // Jumps the ball to `at` without passing through the space between. Its speed is cleared
    // first, or a push from an earlier contact would carry it off the spot during the frames that
    // follow.
    void Put(glm::vec2 at, int frames = 2) {
        GameObject& ball = Ball();
        ball.GetComponent<platform::Rigidbody2D>()->SetVelocity({0, 0});
        ball.transform().SetPosition({at, 0});
        stage.session.Frames(frames);
    }
    void Away() { Put({-30, 30}, 1); }
    // Onto a donut's top, into its hurt zone but clear of its body.
    void Stomp(const GameObject& body) {
        // The ball leaves before and after the hit, so that each stomp is a new entry into the
        // hurt zone. The ball has a radius of 0.5, so at 1.35 above the body's centre its lowest
        // point is 0.85 above that centre.
        Away();
        Put(glm::vec2(body.transform().position()) + glm::vec2(0, 1.35f));
        Away();
    }
    // Counts the bursts that exist now, not those ever made. Tests therefore compare with an
    // earlier count or make sure old bursts are gone.
    int Effects() const { return static_cast<int>(stage.engine.FindObjectsOfType<platform::ParticleBurst>().size()); }
    // Sounds are told apart by the name of the object that carries the AudioController.
    int Sounds(std::string_view name) const {
        int count = 0;
        for (auto* sound : stage.engine.FindObjectsOfType<game::AudioController>())
            count += sound->gameObject().name() == name;
        return count;
    }

    testing::LevelStage stage;
    // Records these six events by name. Tests that loop over cases clear `heard` after building,
    // so that counts start from 0 in each case.
    testing::EventProbe enemy{{{EnumUtil::ENEMY_EVENT, "EnemyHurt"},
                               {EnumUtil::ENEMY_EVENT, "EnemyKilled"},
                               {EnumUtil::ENEMY_EVENT, "EnemyRangeCrossed"},
                               {EnumUtil::ENEMY_EVENT, "BigBossHurt"},
                               {EnumUtil::LEVEL_EVENT, "LevelFailed"},
                               {EnumUtil::LEVEL_EVENT, "LevelComplete"}}};
    // Lets tests read and stop the camera's shaking. It points into the camera object, so a test
    // that destroys the camera must set it back to null.
    platform::CameraShake* shake = nullptr;
    GameObject* level = nullptr;

private:
    LevelMap map_;
    GameObject* ball_ = nullptr;
};

TEST_F(EnemyContentTest, ADonutDiesOnTheHitThatTakesItsLastLife) {
    struct Case {
        const char* why;
        const char* kind;
        int lives;
        int effectsAtDeath;  // the plain donut leaves one; the helmeted one shows it on every hit, twice on the last
    };
    const Case cases[] = {
        {"a plain donut of one life", "Enemy/DonutSimple", 1, 1},
        {"a plain donut of three lives", "Enemy/DonutSimple", 3, 1},
        {"a helmeted donut of two lives", "Enemy/DonutHalmet", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build(Donut(c.kind, {{"Lives", c.lives}, {"Petrol", false}}));
        auto* donut = Find<game::ZoEnemy>();
        ASSERT_TRUE(donut && donut->transform().Find("Body"));
        GameObject& body = donut->transform().Find("Body")->gameObject();
        enemy.heard.clear();
        // Stops one hit short of death. With three lives that is two stomps, giving two EnemyHurt
        // and no EnemyKilled; the stomp below makes it three and one.
        for (int hit = 1; hit < c.lives; ++hit) Stomp(body);
        EXPECT_EQ(enemy.Count("EnemyHurt"), c.lives - 1);
        EXPECT_EQ(enemy.Count("EnemyKilled"), 0);
        ASSERT_TRUE(Find<game::ZoEnemy>()) << "alive with a life left";
        // Earlier hits may have left bursts of their own, so the last hit is measured as a
        // difference.
        int before = Effects();
        Stomp(body);
        EXPECT_EQ(enemy.Count("EnemyHurt"), c.lives);
        EXPECT_EQ(enemy.Count("EnemyKilled"), 1);
        EXPECT_EQ(Effects() - before, c.effectsAtDeath);
        EXPECT_FALSE(Find<game::ZoEnemy>());
        stage.engine.Destroy(*level);
        stage.session.Frames(60);
    }
}

TEST_F(EnemyContentTest, TheFirstHitKnocksTheHelmetOffAndTheBareDonutNoLongerCharges) {
    Build(Donut("Enemy/DonutHalmet", {{"Lives", 2}, {"speed", 60.0}, {"Rotationspeed", 100.0}}, 6, 14));
    auto* donut = Find<game::Zo_DonutHalmet>();
    ASSERT_TRUE(donut);
    GameObject& body = donut->mainRigidBody->gameObject();
    const glm::vec2 watching{7, 4.3f};  // left of the donut, in its range, above its path
    Put(watching);
    EXPECT_TRUE(donut->isCharging);
    // Charging doubles both speeds set above: 60 becomes 120 and 100 becomes 200.
    EXPECT_FLOAT_EQ(donut->speed, 120) << "heading left, at the ball: a charge";
    EXPECT_FLOAT_EQ(donut->Rotationspeed, 200);
    EXPECT_EQ(Sounds("EnemyRangeCrossed"), 1);

    Stomp(body);
    EXPECT_EQ(donut->Lives, 1);
    EXPECT_FALSE(body.transform().Find("Picture")->Find("Armoured")->gameObject().activeSelf());
    EXPECT_TRUE(donut->SimpleDonutSprite->activeSelf()) << "the bare donut shows";
    EXPECT_FLOAT_EQ(donut->speed, 120) << "a hit does not end the charge";

    Put(watching);
    // Left end, right end, and back on a leg towards the ball, until the ball is in range again.
    for (bool heading : {false, true})
        ASSERT_TRUE(stage.session.RunUntil([&] { return donut->toward_firstPoint == heading; }, 20));
    // The ball waits at x = 7, so the donut has to come back to its side of the patrol before it
    // can see it.
    ASSERT_TRUE(stage.session.RunUntil([&] { return body.transform().position().x < 10.5f; }, 5));
    stage.session.Frames(3);
    // Seeing the ball and speeding up are separate: isCharging is set again, yet the speed stays
    // at the map's 60 because the helmet's life is gone.
    EXPECT_TRUE(donut->isCharging) << "it still sees the ball";
    EXPECT_FLOAT_EQ(donut->speed, 60) << "but one life left: no charge";
}

TEST_F(EnemyContentTest, ABombExplodesOnlyOnceArmedAndFailsTheLevelOnlyWhenItHitsTheBall) {
    struct Case {
        const char* why;
        // Measured from the jump, which the ball sets off by coming within range. The ball is then
        // moved away and brought back at this time.
        double touchAt;  // seconds after the jump that the ball meets the bomb; < 0: never
        bool blastOnTouch;
        int failures;
    };
    const Case cases[] = {
        {"touched by the ball 0.1 s into its jump: not armed yet", 0.1, false, 0},
        {"touched by the ball once armed", 0.3, true, 1},
        {"armed, it lands on the ground", -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build({Point(50, "Enemy/DonutBomb", kBombX, kDonutY, {{"bounceAngle", 0.4}})});
        auto* bomb = Find<game::Zo_DonutBomb>();
        ASSERT_TRUE(bomb);
        GameObject& body = bomb->mainBody->gameObject();
        enemy.heard.clear();
        // 3 m to the left is inside the bomb's range and starts the jump, as the next assertion
        // confirms.
        Put({kBombX - 3, 2.5f});
        ASSERT_TRUE(bomb->JumpAttack);
        EXPECT_EQ(enemy.Count("EnemyRangeCrossed"), 1);
        EXPECT_LT(bomb->mainBody->velocity().x, 0) << "at the ball, on its left";
        // Takes the ball out of the flight path, so that the bomb meets it at the chosen moment
        // and not before.
        Away();
        if (c.touchAt >= 0) {
            // Stops 1/30 s short to leave room for the two frames run below: for 0.1 the step is
            // about 0.067 s, for 0.3 about 0.267 s.
            stage.session.Step(c.touchAt - 1.0 / 30);
            Put(glm::vec2(body.transform().position()) + glm::vec2(0.9f, 0), 1);
            stage.session.Frames(1);
            // A plain count is enough here, because the previous case waited for its bursts to go.
            EXPECT_EQ(Effects() > 0, c.blastOnTouch);
            EXPECT_EQ(shake->shaking(), c.blastOnTouch);
            EXPECT_EQ(enemy.Count("LevelFailed"), c.failures);
            Away();
        }
        // Whatever it met, it ends on the ground: blown up, the camera shaking, gone soon after.
        ASSERT_TRUE(stage.session.RunUntil([&] { return Effects() > 0; }, 4));
        EXPECT_TRUE(shake->shaking());
        stage.session.Step(0.1);
        EXPECT_FALSE(Find<game::Zo_DonutBomb>());
        EXPECT_EQ(enemy.Count("LevelFailed"), c.failures) << "the ground fails nothing";
        // Clears up for the next case: the level goes, 60 frames let the bursts die out, and the
        // shaking is stopped by hand because the camera is not part of the level. An unarmed bomb
        // could not be shown to cause no shaking if the last blast still shook the camera.
        stage.engine.Destroy(*level);
        stage.session.Frames(60);
        shake->StopShaking();
    }
}

// A waiting bomb's chevrons lean the way it then jumps, from whichever side the ball comes, and
// go once it has jumped.
TEST_F(EnemyContentTest, ABombsChevronsLeanTheWayItThenJumps) {
    struct Case {
        const char* why;
        // The sign picks the direction relative to the ball: 0.4 jumps towards it, -1.0 away from
        // it and 0 straight up.
        double bounceAngle;
        float ballSide;  // -1: the ball comes from the left
    };
    const Case cases[] = {
        {"at a ball on its left", 0.4, -1},
        {"at a ball on its right", 0.4, 1},
        {"away from a ball on its left", -1.0, -1},
        {"straight up", 0, 1},
    };
    stage.engine.BuildBatch([&] { Ball().AddComponent<game::Kippo>(); });  // the cues look for the ball in play
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build({Point(50, "Enemy/DonutBomb", kBombX, kDonutY, {{"bounceAngle", c.bounceAngle}})});
        auto* bomb = Find<game::Zo_DonutBomb>();
        ASSERT_TRUE(bomb);
        auto* cues = bomb->gameObject().GetComponent<BombCues>();
        ASSERT_TRUE(cues && cues->aim);
        // The lean is read while the bomb still waits, so the ball stands 6 m off: near enough for
        // the cues, too far to start the jump. At 3 m, below, it jumps.
        Put({kBombX + c.ballSide * 6, 2.5f}, 30);  // near, out of its range
        ASSERT_FALSE(bomb->JumpAttack);
        float lean = cues->aim->transform().localEulerAngles().z;
        // Brings an angle from 0..360 into -180..180, so that it can be compared with a signed
        // one: 350 becomes -10.
        if (lean > 180) lean -= 360;
        Put({kBombX + c.ballSide * 3, 2.5f});
        ASSERT_TRUE(bomb->JumpAttack);
        glm::vec2 v = bomb->mainBody->velocity();
        // With x first, atan2 measures from straight up and grows to the right, while a z rotation
        // grows to the left, hence the minus. A jump along (-1, 1) gives -45 degrees, so the
        // chevrons must lean by +45.
        EXPECT_NEAR(lean, -glm::degrees(std::atan2(v.x, v.y)), 2.0f);
        stage.session.Frames(1);
        EXPECT_FALSE(cues->aim->activeInHierarchy());
        Away();
        stage.engine.Destroy(*level);
        stage.session.Frames(60);
        shake->StopShaking();
    }
}

TEST_F(EnemyContentTest, APausedBombHangsInTheAirAndFliesOnAsItWasOnResume) {
    Build({Point(50, "Enemy/DonutBomb", kBombX, kDonutY, {{"bounceAngle", 0.4}})});
    auto* bomb = Find<game::Zo_DonutBomb>();
    Put({kBombX - 3, 2.5f});
    Away();
    stage.session.Step(0.2);
    // Speed, spin and place are noted in mid-flight, just before the pause, to compare with
    // afterwards.
    glm::vec2 velocity = bomb->mainBody->velocity();
    glm::vec3 spin = bomb->rotateAbleObject->Rotation;
    glm::vec3 at = bomb->mainBody->gameObject().transform().position();
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelPaused");
    stage.session.Step(1);
    // Compared exactly: a full second has passed, and even a small drift would mean that the bomb
    // still moves.
    EXPECT_EQ(bomb->mainBody->gameObject().transform().position(), at);
    EXPECT_EQ(bomb->rotateAbleObject->Rotation, glm::vec3(0));
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume");
    // Read straight after the resume with no frame in between, so gravity has not yet changed the
    // restored speed.
    EXPECT_NEAR(glm::distance(bomb->mainBody->velocity(), velocity), 0, 1e-4);
    EXPECT_EQ(bomb->rotateAbleObject->Rotation, spin);
}

TEST_F(EnemyContentTest, AStoneBreaksOnceUnderAListedBallWithItsSpecialPowerOn) {
    struct Case {
        const char* why;
        const char* tag;
        bool power;
        bool breaks;
    };
    // Both conditions are needed: the second case has the tag and the power and breaks the stone,
    // while the others each lack one.
    const Case cases[] = {
        {"a ball without its power", "Kippo", false, false},
        {"a ball with its power on", "Kippo", true, true},
        {"something else while a power is on", "Crate", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build({Rect(50, "Level/Stone", 10, 2, 1.5, 1.5)});
        auto* stone = Find<game::StoneBreakController>();
        // Set before the ball arrives, so the power is already on, or off, at first contact.
        DataCentre::SpecailPowerPressed = c.power;
        Ball().SetTag(c.tag);
        Put({9.45f, 2.75f}, 4);  // pressing against its left side
        EXPECT_EQ(stone->broken(), c.breaks);
        // The whole stone and the broken one swap: CompleteOne is gone exactly when Blastone
        // shows.
        EXPECT_EQ(stone->CompleteOne.Get() == nullptr, c.breaks);
        EXPECT_EQ(stone->Blastone->activeSelf(), c.breaks);
        // The ball presses for four frames, so a stone that broke again on each frame would leave
        // more than one sound.
        EXPECT_EQ(Sounds("StoneBreak"), c.breaks ? 1 : 0) << "once, however long the ball presses";
        Away();
        stage.engine.Destroy(*level);
        stage.session.Frames(60);
    }
}

// Adds the king's arena to the stage. Each test starts with Enter, after which the king goes
// through its moves until it is stunned; a weak point can then be hit.
class DonutKingTest : public EnemyContentTest {
protected:
    // Sends the entry event and starts the fight directly, so no ball has to roll through the
    // arena's two triggers. The fight must wait for EntryFinished.
    void Enter(json fields = json::object()) {
        Build(Arena(std::move(fields)));
        king = Find<game::ZoDonutKing>();
        ASSERT_TRUE(king);
        stage.Trigger(EnumUtil::ENEMY_EVENT, "BigBossEntry");
        ASSERT_TRUE(stage.session.RunUntil([&] { return king->EntryFinished; }, 6));
        king->StartBossSequences();
    }
    // `stop` is the king's stunned flag. False means that no stun came within the time given.
    bool StunNow(double within = 12) {
        return stage.session.RunUntil([&] { return king->stop; }, within);
    }
    // Leaves first, so that the ball enters the weak point anew, then stays there. The height is
    // the middle of the zone: 2.2 + 1.4 / 2 = 2.9. A single frame lets tests see what the hit
    // changes at once.
    void HitWeakPoint() {
        Away();
        Put({17.6f, 2.9f}, 1);
    }
    int Donuts() const { return static_cast<int>(stage.engine.FindObjectsOfType<game::Zo_DonutHalmet>().size()); }

    game::ZoDonutKing* king = nullptr;
};

TEST_F(DonutKingTest, AHitEndsTheStunAtOnceAndClosesTheWeakPointsUntilTheNextStun) {
    Enter();
    ASSERT_TRUE(StunNow());
    EXPECT_TRUE(king->weakPointsOpen());
    EXPECT_FALSE(king->HitCollider->enabled()) << "safe to touch while stunned";
    EXPECT_TRUE(king->Power->activeSelf());
    EXPECT_EQ(king->_animator->currentAnimation(), "Stun");

    HitWeakPoint();
    EXPECT_EQ(enemy.Count("BigBossHurt"), 1);
    EXPECT_EQ(king->totalHits, 1);
    EXPECT_FALSE(king->stop) << "the same step";
    EXPECT_FALSE(king->weakPointsOpen());
    // The ball has not moved since the hit, so these frames would show any repeated counting.
    stage.session.Frames(30);
    EXPECT_EQ(king->totalHits, 1) << "a ball staying in the weak point counts once";
    EXPECT_EQ(king->_animator->currentAnimation(), "Stand");
    stage.session.Step(0.6);
    EXPECT_TRUE(king->HitCollider->enabled()) << "a second later it attacks again";
    EXPECT_FALSE(king->Power->activeSelf());
}

TEST_F(DonutKingTest, AStunWithoutAHitEndsAfterEightSeconds) {
    Enter();
    ASSERT_TRUE(StunNow());
    // 7.9 s is just short of the eight and 8.1 s just past it, which pins the length of the stun
    // from both sides.
    stage.session.Step(7.9);
    EXPECT_TRUE(king->stop);
    stage.session.Step(0.2);
    EXPECT_FALSE(king->stop);
    EXPECT_EQ(king->totalHits, 0);
}

TEST_F(DonutKingTest, TheTenthHitDefeatsTheKingOnceAndRemovesEveryDonutItCalledIn) {
    Enter();
    // A fixed seed makes the king choose the same moves on each run.
    king->random.seed(3);
    int mostDonuts = 0;
    for (int hit = 1; hit <= 10; ++hit) {
        ASSERT_TRUE(StunNow()) << "stun " << hit;
        // Checked before the hit, so the last pass shows that nine hits do not yet win the level.
        EXPECT_EQ(enemy.Count("LevelComplete"), 0);
        HitWeakPoint();
        EXPECT_EQ(king->totalHits, hit);
        // Noted along the way, because after the defeat no donut is left to count. It proves that
        // there were some to remove.
        mostDonuts = std::max(mostDonuts, Donuts());
        // Some other donut of the level dies: the king believes fewer of its own are out and
        // calls in more, on a side whose last donut is still there.
        stage.Trigger(EnumUtil::ENEMY_EVENT, "EnemyKilled");
    }
    EXPECT_GE(mostDonuts, 3);
    EXPECT_EQ(enemy.Count("LevelComplete"), 1);
    EXPECT_TRUE(king->defeated());
    // The donuts are counted after a frame, not in the same step as the defeat.
    stage.session.Frames(1);
    EXPECT_EQ(Donuts(), 0) << "both sides, and any donut whose side was called again";
    EXPECT_EQ(king->_animator->currentAnimation(), "Stun") << "it stays down";
    EXPECT_FALSE(king->Enemycollider->enabled());
    EXPECT_FALSE(king->HitCollider->enabled()) << "a beaten king hurts no ball that rolls into it";
    // Time enough for several stuns, had the king's cycle gone on.
    stage.session.Step(20);
    EXPECT_EQ(enemy.Count("LevelComplete"), 1) << "defeat is final";
    EXPECT_NEAR(king->fillBar->fillAmount(), 1, 1e-3);
}

TEST_F(DonutKingTest, WithTwoHelmetedDonutsOutTheKingOnlyRollsOrLeaps) {
    Enter();
    king->TotalHalmetEnemies = 2;
    // The move is drawn at random, so one draw proves little; forty make a forbidden move likely
    // to show up.
    for (int i = 0; i < 40; ++i) {
        int move = king->ChooseMove();
        EXPECT_TRUE(move == 4 || move == 7) << move;
    }
    // Starting from 2, the three deaths give 1, 0 and 0: the last would be -1 without the lower
    // limit.
    for (int killed : {1, 2, 3}) {
        stage.Trigger(EnumUtil::ENEMY_EVENT, "EnemyKilled");
        EXPECT_EQ(king->TotalHalmetEnemies, std::max(0, 2 - killed)) << "never below 0";
    }
}

TEST_F(DonutKingTest, APauseFreezesTheKingsMovesAndItsCycleWaits) {
    Enter();
    // Waits for a state whose name begins with SpecialMove, so that the pause falls in the middle
    // of a move.
    ASSERT_TRUE(
        stage.session.RunUntil([&] { return king->_EntryAnimator->currentState().rfind("SpecialMove", 0) == 0; }, 8));
    glm::vec3 at = king->transform().localPosition();
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelPaused");
    stage.session.Step(5);
    EXPECT_EQ(king->transform().localPosition(), at);
    EXPECT_FALSE(king->stop) << "the move cannot finish while frozen";
    stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume");
    // The interrupted move must still finish after the resume and lead to the stun.
    EXPECT_TRUE(StunNow(5));
}

TEST_F(DonutKingTest, AGoneLevelLeavesNoListenerAndNoCalledInDonutBehind) {
    // Without the stand-in camera, which outlives the level here, the level's backgrounds stay
    // under the level too: all the level holds goes with it.
    stage.engine.Destroy(shake->gameObject());
    // The camera is destroyed, so the pointer would dangle.
    shake = nullptr;
    stage.session.Frames(1);
    // Taken once the camera has gone and before the level exists, so what is counted above this
    // number came with the level.
    int before = stage.game.bus().TotalListenerCount();
    Enter();
    king->random.seed(1);
    king->TotalHalmetEnemies = 0;
    // Waits until a called-in donut is really there; otherwise finding none after the level has
    // gone would prove nothing.
    ASSERT_TRUE(stage.session.RunUntil([&] { return Donuts() > 0; }, 60)) << "a donut called in";
    EXPECT_GT(stage.game.bus().TotalListenerCount(), before);
    stage.engine.Destroy(*level);
    stage.session.Frames(2);
    EXPECT_EQ(Donuts(), 0);
    EXPECT_FALSE(Find<game::ZoDonutKing>());
    // Back to the exact starting count: a listener left behind by the king or a donut would make
    // it higher.
    EXPECT_EQ(stage.game.bus().TotalListenerCount(), before);
}

}  // namespace
}  // namespace kippo::content
