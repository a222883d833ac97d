/*
 * Checks the components that put things back on a revive, freeze bodies during a pause, or switch
 * bodies and components when a visitor enters a zone. Events drive the first two groups through
 * Revive, Pause and Resume; Zone and Enter drive the last by sending a tagged body into a trigger
 * at the origin. The pose resetters at the end need neither: switching their object on makes them
 * act. Objects made in a loop are destroyed, with a frame to finish, before the next round.
 */
#include <gtest/gtest.h>

#include "game/levels/ObjectReSpawner.hpp"
#include "game/levels/OnReviveReseter.hpp"
#include "game/levels/PositionReseter.hpp"
#include "game/levels/RotationRester.hpp"
#include "game/levels/ScaleReseter.hpp"
#include "game/levels/ZoRigidBodyPause.hpp"
#include "game/levels/ZoTurnOffKinemetics.hpp"
#include "game/levels/ZoTurnOnComonent.hpp"
#include "game/levels/ZoTurnOnComponentAllBalls.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/LevelStage.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;
using platform::Rigidbody2D;

// Counts its enables, to see a component switched by a zone.
class Switchable : public platform::Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class ReviveResetTest : public ::testing::Test {
protected:
    // No gravity, so a body moves only by the velocity or position a test gives it.
    ReviveResetTest() { stage.physics.SetGravity({0, 0}); }

    GameObject& Make(const std::string& name, const std::function<void(GameObject&)>& setUp) {
        return stage.Make(name, setUp);
    }
    GameObject& Block(glm::vec3 at, bool kinematic = false) {
        return Make("Block", [&](GameObject& block) {
            block.transform().SetPosition(at);
            block.AddComponent<Rigidbody2D>().SetKinematic(kinematic);
            block.AddComponent<platform::BoxCollider2D>();
        });
    }
    // A 2 x 2 trigger zone at the origin with component T.
    template <class T>
    T& Zone(const std::function<void(T&)>& setUp) {
        // The component exists only once the builder runs, so its address is carried out through
        // this pointer. setUp fills in the fields while the zone is still being built.
        T* made = nullptr;
        Make("Zone", [&](GameObject& zone) {
            auto& box = zone.AddComponent<platform::BoxCollider2D>();
            box.SetSize({2, 2});
            box.SetTrigger(true);
            made = &zone.AddComponent<T>();
            setUp(*made);
        });
        return *made;
    }
    // The visitor spends a frame 10 units away before it is moved in, so physics sees it arrive.
    // Destroying it afterwards empties the zone, and the next Enter is a new arrival even with the
    // same tag.
    void Enter(const std::string& tag) {
        GameObject& visitor = Make(tag, [&](GameObject& o) {
            o.SetTag(tag);
            o.transform().SetPosition({-10, 0, 0});
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<platform::CircleCollider2D>();
        });
        stage.session.Frames(1);
        visitor.transform().SetPosition({0, 0, 0});
        stage.session.Frames(2);
        stage.engine.Destroy(visitor);
        stage.session.Frames(1);
    }
    void Revive() { stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelRevive"); }
    void Pause() { stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelPaused"); }
    void Resume() { stage.Trigger(EnumUtil::LEVEL_EVENT, "LevelResume"); }

    testing::LevelStage stage;
};

TEST_F(ReviveResetTest, AResetterPutsItsObjectBackAfterItsDelayEvenThroughAPause) {
    GameObject& block = Block({5, 3, 0});
    block.transform().SetEulerAngles({0, 0, 30});
    auto& reset = block.AddComponent<OnReviveReseter>();
    reset.AfterTime = 2;
    stage.session.Frames(1);  // started: the pose is taken

    Rigidbody2D& body = *block.GetComponent<Rigidbody2D>();
    // Drag would slow the spin, and the check for 90 at the end would not hold.
    body.SetAngularDrag(0);
    body.SetVelocity({4, 0});
    body.SetAngularVelocity(90);
    stage.session.Step(1);
    Revive();
    double revived = stage.session.GameTime();
    stage.session.Step(0.5);
    Pause();
    // The block drifts from x = 5 at 4 units a second and is at about 9 when revived, so an x
    // below 6 can only mean it was put back. The pause in between does not hold back the delay.
    ASSERT_TRUE(stage.session.RunUntil([&] { return block.transform().position().x < 6; }, 3));
    EXPECT_NEAR(stage.session.GameTime(), revived + 2, 1.0 / 60 + 1e-6)
        << "two seconds after the revive, paused or not";
    EXPECT_EQ(glm::vec2(block.transform().position()), glm::vec2(5, 3));
    EXPECT_NEAR(block.transform().eulerAngles().z, 30, 1e-3);
    EXPECT_EQ(body.velocity(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(body.angularVelocity(), 90) << "the spin is kept";
}

TEST_F(ReviveResetTest, AResetterWithoutABodyResetsThePoseOnly) {
    GameObject& sign = Make("Sign", [](GameObject& o) {
        o.transform().SetPosition({1, 2, 0});
        o.AddComponent<OnReviveReseter>();
    });
    // This frame lets the resetter take its pose at (1, 2); a move made before it would become the
    // pose to return to.
    stage.session.Frames(1);
    sign.transform().SetPosition({7, 7, 0});
    sign.transform().SetEulerAngles({0, 0, 45});
    Revive();
    EXPECT_EQ(sign.transform().position(), glm::vec3(7, 7, 0)) << "never inside the revive event itself";
    stage.session.Frames(1);
    EXPECT_EQ(sign.transform().position(), glm::vec3(1, 2, 0));
    EXPECT_NEAR(sign.transform().eulerAngles().z, 0, 1e-4);
}

TEST_F(ReviveResetTest, ARespawnerKeepsExactlyOneFreshCopy) {
    stage.engine.templates().Register("Test/Stone", [](GameObject& root) {
        root.AddComponent<Rigidbody2D>();
        root.AddComponent<platform::BoxCollider2D>();
    });
    // Finds copies by the body each one carries and by the last part of the template's path as
    // name. The spawner has neither, so it is not counted.
    auto copies = [&] {
        std::vector<GameObject*> found;
        for (auto* body : stage.engine.FindObjectsOfType<Rigidbody2D>()) {
            if (body->gameObject().name() == "Stone") found.push_back(&body->gameObject());
        }
        return found;
    };
    GameObject& spawner = Make("Spawner", [](GameObject& o) {
        o.transform().SetPosition({3, 4, 0});
        o.transform().SetEulerAngles({0, 0, 90});
        o.AddComponent<ObjectReSpawner>().ObjectToSpawn = "Test/Stone";
    });
    auto& respawner = *spawner.GetComponent<ObjectReSpawner>();
    ASSERT_EQ(copies().size(), 1u);
    GameObject* first = copies()[0];
    EXPECT_EQ(first->transform().position(), glm::vec3(3, 4, 0));
    EXPECT_NEAR(first->transform().eulerAngles().z, 90, 1e-3);
    // Moved away, so a copy found at (3, 4) later is a new one or was put back; the pointer check
    // tells which.
    first->transform().SetPosition({20, 0, 0});

    Revive();
    ASSERT_EQ(copies().size(), 1u) << "the old copy is out at once";
    GameObject* second = copies()[0];
    EXPECT_NE(second, first);
    EXPECT_EQ(second->transform().position(), glm::vec3(3, 4, 0));
    stage.session.Frames(1);

    stage.engine.Destroy(*second);  // broken by play
    stage.session.Frames(1);
    // The respawner's handle now refers to a destroyed copy; a revive must still spawn one and
    // point the handle to it.
    Revive();
    stage.session.Frames(1);
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(respawner.spawnedObject.Get(), copies()[0]);

    spawner.SetActive(false);
    EXPECT_TRUE(copies().empty()) << "the copy goes with the component";
}

TEST_F(ReviveResetTest, ARespawnerWithNothingToSpawnDoesNothing) {
    size_t before = stage.engine.objectCount();
    Make("Spawner", [](GameObject& o) { o.AddComponent<ObjectReSpawner>(); });
    Revive();
    stage.session.Frames(1);
    // The one object more is the spawner itself.
    EXPECT_EQ(stage.engine.objectCount(), before + 1);
}

TEST_F(ReviveResetTest, TheReleaseZoneSwitchesItsBodiesOnceAndFreezesThemInPauses) {
    for (bool state : {false, true}) {
        SCOPED_TRACE(state ? "State true" : "State false");
        // Starts kinematic and stands at (5, 5), outside the 2 x 2 zone, so the block itself does
        // not enter it. With State true a ball's entry leaves it kinematic, with State false it
        // makes it dynamic.
        GameObject& block = Block({5, 5, 0}, true);
        Rigidbody2D* body = block.GetComponent<Rigidbody2D>();
        auto& zone = Zone<ZoTurnOffKinemetics>([&](ZoTurnOffKinemetics& z) {
            z.State = state;
            z.toKenemtics = {body};
        });
        Pause();
        Resume();
        EXPECT_TRUE(body->isKinematic()) << "before the ball came, a pause leaves it alone";

        Enter("Enemy");
        EXPECT_FALSE(zone.StateChanged) << "not a ball";
        Enter("Dodido");
        EXPECT_TRUE(zone.StateChanged);
        EXPECT_EQ(body->isKinematic(), state);
        Pause();
        EXPECT_TRUE(body->isKinematic());
        Resume();
        EXPECT_FALSE(body->isKinematic()) << "dynamic on resume, whatever State was";

        // Set by hand so that with State false a second switch would show as dynamic.
        body->SetKinematic(true);
        Enter("Kippo");
        EXPECT_TRUE(body->isKinematic()) << "later arrivals change nothing";
        // Both rounds place their zone at the origin, so the old one has to go before the next.
        stage.engine.Destroy(zone.gameObject());
        stage.engine.Destroy(block);
        stage.session.Frames(1);
    }
}

TEST_F(ReviveResetTest, ABodyPauseFreezesItsBodyWhileTheLevelIsPaused) {
    GameObject& block = Block({0, 0, 0});
    block.AddComponent<ZoRigidBodyPause>();
    stage.session.Frames(1);
    Rigidbody2D& body = *block.GetComponent<Rigidbody2D>();
    body.SetVelocity({3, 0});
    stage.session.Frames(1);
    Pause();
    EXPECT_TRUE(body.isKinematic());
    stage.session.Step(0.5);
    // One frame at 3 units a second is 3 / 60 = 0.05; half a second more without the freeze would
    // add 1.5.
    EXPECT_NEAR(block.transform().position().x, 0.05f, 0.01f) << "stopped where it stood";
    Resume();
    EXPECT_FALSE(body.isKinematic());

    Make("Sign", [](GameObject& o) { o.AddComponent<ZoRigidBodyPause>(); });
    stage.session.Frames(1);
    Pause();  // no body: nothing to do, nothing breaks
    Resume();
}

TEST_F(ReviveResetTest, ComponentSwitchesReactToTheirTagsOrToTheFirstBall) {
    GameObject& target = Make("Target", [](GameObject& o) { o.AddComponent<Switchable>(); });
    Switchable& switched = *target.GetComponent<Switchable>();
    // Starts disabled, so that a later enabled state comes from a zone.
    switched.SetEnabled(false);

    auto& byTag = Zone<ZoTurnOnComonent>([&](ZoTurnOnComonent& z) {
        z.State = true;
        z.tags = {"Enemy"};
        z.component = {&switched};
    });
    Enter("Kippo");
    EXPECT_FALSE(switched.enabled()) << "Kippo is not one of its tags";
    Enter("Enemy");
    EXPECT_TRUE(switched.enabled());
    // Disabled again by hand; only a reaction to the second Enemy can turn it back on.
    switched.SetEnabled(false);
    Enter("Enemy");
    EXPECT_TRUE(switched.enabled()) << "again on every entry";
    stage.engine.Destroy(byTag.gameObject());
    stage.session.Frames(1);

    auto& once = Zone<ZoTurnOnComponentAllBalls>([&](ZoTurnOnComponentAllBalls& z) {
        z.State = false;
        z.component = {&switched};
    });
    // The zone destroys itself when the first ball enters, so once must not be used after that;
    // the handle reads as null instead of dangling.
    platform::Handle<GameObject> zone(once.gameObject());
    Enter("Enemy");
    EXPECT_TRUE(switched.enabled()) << "not a ball";
    Enter("Aqua");
    EXPECT_FALSE(switched.enabled());
    EXPECT_FALSE(zone) << "it removed itself";
}

TEST_F(ReviveResetTest, PoseResettersActEachTimeTheirObjectIsSwitchedOn) {
    struct Case {
        const char* why;
        bool local;
        glm::vec3 position;  // world, expected
        float angle;         // world z, expected
    };
    // The parent stands at (10, 0) turned by 90 degrees; the reset values are (1, 0) and 30.
    const Case cases[] = {
        {"relative to the parent", true, {10, 1, 0}, 120},
        {"in the world", false, {1, 0, 0}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject* child = nullptr;
        GameObject& parent = Make("Parent", [&](GameObject& p) {
            p.transform().SetPosition({10, 0, 0});
            p.transform().SetEulerAngles({0, 0, 90});
            child = &stage.engine.CreateObject("Child", &p);
            auto& position = child->AddComponent<PositionReseter>();
            position.startingPosition = {1, 0, 0};
            position.LocalTransform = c.local;
            auto& rotation = child->AddComponent<RotationRester>();
            rotation.startingRotation = {0, 0, 30};
            rotation.LocalTransform = c.local;
            child->AddComponent<ScaleReseter>().startingScale = {2, 2, 1};
        });
        // The resetters have already acted when the object was made; these values undo that, so
        // the result has to come from the next switch-on.
        child->transform().SetPosition({50, 50, 0});
        child->transform().SetLocalScale({1, 1, 1});
        // Off and on again makes the resetters act at once, with no frame needed.
        child->SetActive(false);
        child->SetActive(true);
        // Relative to the parent, (1, 0) turned by 90 degrees is (0, 1), and adding (10, 0) gives
        // (10, 1); the angles add up to 90 + 30 = 120. In the world the reset values hold as they
        // are.
        glm::vec3 at = child->transform().position();
        EXPECT_NEAR(at.x, c.position.x, 1e-4);
        EXPECT_NEAR(at.y, c.position.y, 1e-4);
        EXPECT_NEAR(child->transform().eulerAngles().z, c.angle, 1e-3);
        EXPECT_EQ(child->transform().localScale(), glm::vec3(2, 2, 1));
        stage.engine.Destroy(parent);
        stage.session.Frames(1);
    }
}

}  // namespace
}  // namespace kippo::game
