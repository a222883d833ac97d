/*
 * Checks the zones that turn a physics contact into a bus event or a direct call on an enemy. A
 * test builds a zone, sends a tagged ball through it by position or by velocity, steps the
 * session, and then reads the stage's recorder, its log or a RecordingEnemy. Contacts arise only
 * while the session steps, so the expectations come after Frames or Step. The stage is shared by
 * the cases of a looped test, which therefore destroy their objects and clear or compare counts
 * between rounds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/core/ZoEnemyHurtEmiiter.hpp"
#include "game/core/ZoEnemyRangeCrossEmitter.hpp"
#include "game/core/ZoEventEmitterExclude.hpp"
#include "game/core/ZoEventEmmiter.hpp"
#include "game/enemies/ZoEnemy.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/LevelStage.hpp"
#include "support/LogErrors.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;

// Notes what its zones tell it.
class RecordingEnemy : public ZoEnemy {
public:
    int hurts = 0;
    int crossings = 0;
    // Sides are kept in the order they were reported, so that a test can find the step at which
    // the answer changes.
    std::vector<bool> fromLeft;
    void EnemyHurt() override { ++hurts; }
    void EnemyRangeCrossed() override { ++crossings; }
    // The two overloads are noted apart because the range zone uses both: the one without an
    // argument at entry, this one repeatedly while a ball stays.
    void EnemyRangeCrossed(bool enterFromLeft) override { fromLeft.push_back(enterFromLeft); }
};

class EventEmittersTest : public ::testing::Test {
protected:
    // Without gravity a ball stays at y = 0 and moves only as the test places or pushes it.
    EventEmittersTest() { stage.physics.SetGravity({0, 0}); }

    // A 2 x 2 m zone at (x, 0): a trigger, or a solid block when `solid`.
    template <class T>
    T& Zone(float x, const std::function<void(T&)>& setUp = {}, bool solid = false) {
        T* made = nullptr;
        // The component is added and set up within one batch so that its fields are filled before
        // it is enabled. The exclude emitter depends on this, because it computes PlayerTags from
        // ExcludePlayerTags at that moment.
        stage.engine.BuildBatch([&] {
            GameObject& zone = stage.engine.CreateObject("Zone");
            zone.transform().SetPosition({x, 0, 0});
            auto& box = zone.AddComponent<platform::BoxCollider2D>();
            // With x = 0 the box reaches from -1 to 1, so a ball of radius 0.5 waiting at x = -10
            // is well clear of it.
            box.SetSize({2, 2});
            box.SetTrigger(!solid);
            made = &zone.AddComponent<T>();
            if (setUp) setUp(*made);
        });
        return *made;
    }
    // A hazard: "PlayerHurt" for Kippo and Dodido.
    ZoEventEmmiter& Hazard(float x = 0, bool solid = false) {
        return Zone<ZoEventEmmiter>(
            x,
            [](ZoEventEmmiter& e) {
                e.eventType = EnumUtil::PLAYER_EVENT;
                e.eventName = "PlayerHurt";
                e.PlayerTags = {"Kippo", "Dodido"};
            },
            solid);
    }
    GameObject& Ball(const std::string& tag, glm::vec2 at = {-10, 0}) {
        GameObject* made = nullptr;
        stage.engine.BuildBatch([&] {
            made = &stage.engine.CreateObject(tag);
            made->SetTag(tag);
            made->transform().SetPosition({at, 0});
            made->AddComponent<platform::Rigidbody2D>();
            made->AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
        });
        return *made;
    }
    // Puts the ball into the zone at x for a few steps, then far away again.
    void Visit(GameObject& ball, float x = 0) {
        // The first two frames let the physics notice the entry and the last two the exit. Without
        // the way out, a second Visit would find the ball still inside and there would be no new
        // entry to count.
        ball.transform().SetPosition({x, 0, 0});
        stage.session.Frames(2);
        ball.transform().SetPosition({-10, 0, 0});
        stage.session.Frames(2);
    }
    // Counts since the recorder was last cleared, so tests with several rounds compare it with an
    // earlier reading.
    int Hurts() const { return stage.recorder->Count("PlayerHurt"); }

    testing::LevelStage stage;
};

TEST_F(EventEmittersTest, AGeneralEmitterRaisesAtEveryEntryOfAPlayerTag) {
    Hazard();
    GameObject& kippo = Ball("Kippo");
    // Flash starts at -20 so that it does not overlap Kippo, who waits at -10.
    GameObject& flash = Ball("Flash", {-20, 0});
    Visit(kippo);
    Visit(kippo);
    EXPECT_EQ(Hurts(), 2) << "no once-only rule";
    Visit(flash);
    EXPECT_EQ(Hurts(), 2) << "Flash is not in this emitter's tags";
}

TEST_F(EventEmittersTest, ASolidEmitterRaisesWhenAPlayerStartsTouchingIt) {
    Hazard(0, true);
    GameObject& kippo = Ball("Kippo", {-3, 0});
    // The ball's front edge starts at -2.5 and the block's face is at -1. At 6 m/s the gap of 1.5
    // m closes in 0.25 s, well within the second that is stepped.
    kippo.GetComponent<platform::Rigidbody2D>()->SetVelocity({6, 0});
    stage.session.Step(1);
    EXPECT_EQ(Hurts(), 1);
}

TEST_F(EventEmittersTest, AGoalFallsSilentOnceItCompletedTheLevel) {
    Zone<ZoEventEmmiter>(0, [](ZoEventEmmiter& e) {
        e.eventType = EnumUtil::LEVEL_EVENT;
        e.eventName = "LevelComplete";
        e.PlayerTags = {"Kippo"};
    });
    GameObject& kippo = Ball("Kippo");
    Visit(kippo);
    // The second visit is the actual check: without the silencing, the count would be 2.
    Visit(kippo);
    EXPECT_EQ(stage.recorder->Count("LevelComplete"), 1) << "its own event silenced it";
}

TEST_F(EventEmittersTest, EmittersAreSilentFromAFailureToTheReviveAndAfterCompletion) {
    struct Case {
        const char* why;
        std::vector<const char*> before;
        bool raises;
    };
    const Case cases[] = {
        {"after a failure", {"LevelFailed"}, false},
        {"after a failure and the revive", {"LevelFailed", "LevelRevive"}, true},
        {"after completion", {"LevelComplete"}, false},
        {"a pause changes nothing", {"LevelPaused"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a new emitter, because one that was silenced by the events of an earlier
        // case would spoil the next result.
        ZoEventEmmiter& pit = Zone<ZoEventEmmiter>(0, [](ZoEventEmmiter& e) {
            e.eventType = EnumUtil::PLAYER_EVENT;
            e.eventName = "PlayerHurt";
            e.PlayerTags = {"Kippo"};
        });
        GameObject& kippo = Ball("Kippo");
        for (const char* name : c.before) stage.Trigger(EnumUtil::LEVEL_EVENT, name);
        // Drops the hurts of earlier cases. Otherwise the pause case would count 2: its own and
        // the one from the revive case.
        stage.recorder->Clear();
        Visit(kippo);
        EXPECT_EQ(stage.recorder->Count("PlayerHurt"), c.raises ? 1 : 0);
        stage.engine.Destroy(pit.gameObject());
        stage.engine.Destroy(kippo);
        // Lets the destroyed pit and ball go before the next case builds at the same place.
        stage.session.Frames(1);
    }
}

TEST_F(EventEmittersTest, ANameTheChannelDoesNotKnowReportsTheBusErrorAtEachContact) {
    testing::ExpectLogError("Event with Name LevelComplete not available");
    Zone<ZoEventEmmiter>(0, [](ZoEventEmmiter& e) {
        e.eventType = EnumUtil::ENEMY_EVENT;
        e.eventName = "LevelComplete";  // a LEVEL_EVENT name
        e.PlayerTags = {"Kippo"};
    });
    GameObject& kippo = Ball("Kippo");
    Visit(kippo);
    Visit(kippo);
    // Two visits give two lines, so a failed trigger neither silences the emitter nor is reported
    // just once.
    EXPECT_EQ(stage.game.log.Count("----------- Event with Name LevelComplete not available"), 2);
    EXPECT_EQ(stage.recorder->Count("LevelComplete"), 0);
}

TEST_F(EventEmittersTest, AnExcludeEmitterReactsToEveryBallButTheExcludedOnes) {
    struct Case {
        const char* why;
        std::vector<std::string> excluded;
        std::vector<std::string> reacting;
    };
    const Case cases[] = {
        {"excluding Dodido", {"Dodido"}, {"Kippo", "Flash", "Piranha", "Aqua"}},
        {"a tag that is no ball name changes nothing", {"Enemy"}, {"Kippo", "Dodido", "Flash", "Piranha", "Aqua"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ZoEventEmitterExclude& zone = Zone<ZoEventEmitterExclude>(0, [&](ZoEventEmitterExclude& e) {
            e.eventType = EnumUtil::PLAYER_EVENT;
            e.eventName = "PlayerHurt";
            e.ExcludePlayerTags = c.excluded;
            e.PlayerTags = {"Enemy"};  // computed when enabled, whatever the editor left here
        });
        // Order matters in this comparison: the result follows the ball list with the excluded
        // names left out, and the "Enemy" entry put in by the set-up is replaced.
        EXPECT_EQ(zone.PlayerTags, c.reacting) << "in Balls order";
        std::vector<std::string> heard;
        for (const std::string& tag : {"Kippo", "Dodido", "Flash", "Piranha", "Aqua", "Enemy"}) {
            GameObject& ball = Ball(tag);
            // The recorder is not cleared between tags, so a reaction shows as a rise over this
            // reading.
            int before = Hurts();
            Visit(ball);
            // The "Enemy" ball must not get in here in either case, which shows that the tag set
            // beforehand has no effect on contacts.
            if (Hurts() > before) heard.push_back(tag);
            stage.engine.Destroy(ball);
        }
        EXPECT_EQ(heard, c.reacting);
        stage.engine.Destroy(zone.gameObject());
        stage.session.Frames(1);
    }
}

TEST_F(EventEmittersTest, TheHurtZoneHurtsItsEnemyOncePerBallEntry) {
    RecordingEnemy* enemy = nullptr;
    stage.engine.BuildBatch([&] { enemy = &stage.engine.CreateObject("Donut").AddComponent<RecordingEnemy>(); });
    Zone<ZoEnemyHurtEmiiter>(0, [&](ZoEnemyHurtEmiiter& e) { e.enemy = enemy; });
    // A ball whose tag is no ball name must pass without hurting the enemy, so the zone does not
    // react to mere contact.
    GameObject& block = Ball("Untagged");
    Visit(block);
    EXPECT_EQ(enemy->hurts, 0);
    GameObject& piranha = Ball("Piranha");
    Visit(piranha);
    EXPECT_EQ(enemy->hurts, 1);
    EXPECT_EQ(stage.recorder->heard.size(), 0u) << "no bus event";

    // The zone outlives its enemy from here on. The visit that follows has no expectation of its
    // own; getting through it without a crash is the check.
    stage.engine.Destroy(enemy->gameObject());
    stage.session.Frames(1);
    Visit(piranha);  // the enemy is gone: nothing to call
}

TEST_F(EventEmittersTest, TheRangeZoneTellsItsEnemyTheSideOnEveryStepABallStays) {
    RecordingEnemy* enemy = nullptr;
    stage.engine.BuildBatch([&] { enemy = &stage.engine.CreateObject("Donut").AddComponent<RecordingEnemy>(); });
    auto& range = Zone<ZoEnemyRangeCrossEmitter>(0, [&](ZoEnemyRangeCrossEmitter& e) { e.enemy = enemy; });
    // The wider box reaches from -3 to 3. The ball's edge starts at -3.5 and touches after about
    // 0.17 s; it has left when its centre passes 3.5, after 2.5 s, so 3 s of stepping cover the
    // whole passage.
    range.gameObject().GetComponent<platform::BoxCollider2D>()->SetSize({6, 2});
    // Through the zone from left to right at 3 m/s: about 2 s inside, crossing x = 0 halfway.
    GameObject& kippo = Ball("Kippo", {-4, 0});
    kippo.GetComponent<platform::Rigidbody2D>()->SetVelocity({3, 0});
    stage.session.Step(3);

    EXPECT_EQ(enemy->crossings, 1);
    ASSERT_GT(enemy->fromLeft.size(), 100u);
    // If the side never changed, this would be the end of the list, rightSteps would be 0 and the
    // closing comparison would fail.
    auto firstRight = std::find(enemy->fromLeft.begin(), enemy->fromLeft.end(), false);
    EXPECT_TRUE(std::all_of(enemy->fromLeft.begin(), firstRight, [](bool left) { return left; }));
    // Together with the check before it, this allows exactly one change of side: true up to
    // firstRight, false from there on.
    EXPECT_TRUE(std::none_of(firstRight, enemy->fromLeft.end(), [](bool left) { return left; }));
    long leftSteps = firstRight - enemy->fromLeft.begin();
    long rightSteps = enemy->fromLeft.end() - firstRight;
    // The path is symmetric about x = 0, so both halves take about the same number of steps; 3
    // steps of difference are allowed for where the contact begins and ends.
    EXPECT_NEAR(leftSteps, rightSteps, 3) << "the side flips as the ball passes the zone's x";
}

}  // namespace
}  // namespace kippo::game
