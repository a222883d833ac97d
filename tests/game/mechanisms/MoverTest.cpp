/*
 * Steps a level in fixed frames and checks components that move or turn objects: platforms and
 * carts started by a touch, a spinner, a drifting cloud and a delayed tween. Helpers build each
 * object with its wheel and target, Visit and Leave supply the touch, and Level sends pause,
 * resume and revive events. The tests then read positions, state flags and whether the wheel is
 * enabled. Rail carts have their own fixture on top of the common one, because there the moving
 * object is the parent of the one holding the component.
 */
#include <gtest/gtest.h>

#include "game/levels/OnReviveReseter.hpp"
#include "game/mechanisms/TweenMoveBy.hpp"
#include "game/mechanisms/ZoObjectRotate.hpp"
#include "game/mechanisms/ZoPointToPointMover.hpp"
#include "game/mechanisms/ZoRailMover.hpp"
#include "game/mechanisms/transformcloud.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "support/LevelStage.hpp"

namespace kippo::game {
namespace {

using platform::GameObject;
using platform::Rigidbody2D;

class MoverTest : public ::testing::Test {
protected:
    // Without gravity a visiting body stays where it is put instead of falling out of the zone.
    MoverTest() { stage.physics.SetGravity({0, 0}); }

    GameObject& Make(const std::string& name, const std::function<void(GameObject&)>& setUp) {
        return stage.Make(name, setUp);
    }
    GameObject& Marker(glm::vec3 at) {
        return Make("Marker", [&](GameObject& o) { o.transform().SetPosition(at); });
    }
    // A wheel that spins while its mover says so.
    ZoObjectRotate& Wheel() {
        ZoObjectRotate* spin = nullptr;
        Make("Wheel", [&](GameObject& o) {
            spin = &o.AddComponent<ZoObjectRotate>();
            spin->Rotation = {0, 0, -6};
            // The wheel starts switched off, so finding it enabled later shows that the mover
            // switched it on.
            spin->SetEnabled(false);
        });
        return *spin;
    }
    // A kinematic platform at the origin with a trigger zone, heading for `target`.
    ZoPointToPointMover& Mover(GameObject& target, float speed = 4) {
        ZoPointToPointMover* mover = nullptr;
        ZoObjectRotate& wheel = Wheel();
        Make("Mover", [&](GameObject& o) {
            o.AddComponent<Rigidbody2D>().SetKinematic(true);
            auto& zone = o.AddComponent<platform::BoxCollider2D>();
            zone.SetSize({2, 2});
            zone.SetTrigger(true);
            mover = &o.AddComponent<ZoPointToPointMover>();
            mover->Target = target;
            mover->speed = speed;
            mover->rotateOnMove.emplace_back(wheel);
        });
        return *mover;
    }
    // A body tagged `tag` put where `at` is, after a frame elsewhere, so colliders meet anew.
    GameObject& Visit(const std::string& tag, glm::vec3 at) {
        GameObject& visitor = Make(tag, [&](GameObject& o) {
            o.SetTag(tag);
            o.transform().SetPosition({-50, -50, 0});
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<platform::CircleCollider2D>().SetRadius(0.4f);
        });
        stage.session.Frames(1);
        visitor.transform().SetPosition(at);
        stage.session.Frames(2);
        return visitor;
    }
    // Used as Leave(Visit(...)) for a touch that lasts only a few frames. The visitor is
    // destroyed, so its reference must not be used afterwards, and the extra frame runs the level
    // once without it.
    void Leave(GameObject& visitor) {
        stage.engine.Destroy(visitor);
        stage.session.Frames(1);
    }
    bool Spinning(const ZoPointToPointMover& mover) const { return mover.rotateOnMove[0]->enabled(); }
    void Level(const char* name) { stage.Trigger(EnumUtil::LEVEL_EVENT, name); }

    testing::LevelStage stage;
};

TEST_F(MoverTest, APointToPointMoverDrivesToItsTargetAndStopsWithinOneAndAHalfUnits) {
    struct Case {
        const char* why;
        float speed;
    };
    const Case cases[] = {
        {"at its usual pace", 4},
        {"so fast one step would overshoot", 500},
    };
    for (const Case& c : cases) {
        GameObject& target = Marker({10, 0, 0});
        ZoPointToPointMover& mover = Mover(target, c.speed);
        EXPECT_EQ(mover.transform().position().x, 0) << c.why << ": it waits for a ball";
        Leave(Visit("Kippo", {0, 0, 0}));
        EXPECT_TRUE(mover.isTriggerEntered) << c.why;
        EXPECT_TRUE(Spinning(mover)) << c.why;
        stage.session.Step(5);
        // With the target at 10, a resting place from 8.5 to 10 passes. The next check on x is
        // needed as well, because a stop at 11 would also be within 1.5.
        float distance = glm::distance(mover.transform().position(), target.transform().position());
        EXPECT_LE(distance, 1.5f) << c.why;
        EXPECT_LE(mover.transform().position().x, 10.0f) << c.why << ": never beyond the target";
        EXPECT_FALSE(Spinning(mover)) << c.why << ": arrived, the wheels stop";
        // The next case builds its mover at the same origin. If this one stayed and was still
        // there, the next visitor would touch both.
        stage.engine.Destroy(mover.gameObject());
        stage.engine.Destroy(target);
        stage.session.Frames(1);
    }
}

TEST_F(MoverTest, APointToPointMoverStartsForBallsOnlyAndNotWhenAlreadyThere) {
    ZoPointToPointMover& mover = Mover(Marker({10, 0, 0}));
    Leave(Visit("Enemy", {0, 0, 0}));
    stage.session.Step(1);
    EXPECT_FALSE(mover.isTriggerEntered);
    EXPECT_EQ(mover.transform().position().x, 0);

    // The first mover still waits at the origin, so this ball lands in its zone too. That is why
    // the checks below read only the second mover.
    ZoPointToPointMover& near = Mover(Marker({1.2f, 0, 0}));
    Leave(Visit("Aqua", {0, 0, 0}));
    stage.session.Step(1);
    // The touch still counts when the target is 1.2 away: the flag is set, but no ride follows and
    // the wheel stays off.
    EXPECT_TRUE(near.isTriggerEntered);
    EXPECT_EQ(near.transform().position().x, 0) << "closer than 1.5: it never moves";
    EXPECT_FALSE(Spinning(near));
}

// The zone spans -1..1 both ways around the mover; the ball is 0.8 m across. Only a ball whose
// middle is in the zone, on the platform, starts the ride; one that brushes its edge does not.
TEST_F(MoverTest, APointToPointMoverStartsForABallOnItNotOneBrushingItsZone) {
    struct Case {
        const char* why;
        glm::vec3 at;
        bool starts;
    };
    // With a radius of 0.4, a ball at x = 1.3 reaches in to 0.9 and overlaps the zone although its
    // middle is outside. The corner case is 0.35 from the corner (1, 1), so it overlaps as well.
    // At x = 0.9 the middle is inside, although the ball sticks out to 1.3.
    const Case cases[] = {{"brushing the side of the zone", {1.3f, 0.2f, 0}, false},
                          {"touching it from below", {0.3f, -1.3f, 0}, false},
                          {"brushing its top corner", {1.25f, 1.25f, 0}, false},
                          {"on it, from above", {0, 0.6f, 0}, true},
                          {"just inside its side", {0.9f, 0, 0}, true}};
    for (const Case& c : cases) {
        GameObject& target = Marker({10, 0, 0});
        ZoPointToPointMover& mover = Mover(target);
        GameObject& ball = Visit("Kippo", c.at);
        stage.session.Step(1);
        EXPECT_EQ(mover.isTriggerEntered, c.starts) << c.why;
        EXPECT_EQ(mover.transform().position().x > 0, c.starts) << c.why;
        // The ball is still touching the zone when it is moved further in, so a mover that judged
        // it only at first contact would never start.
        if (!c.starts) {
            // Rolled on from where it brushed the zone: now it is on the platform.
            ball.transform().SetPosition({0.2f, 0.2f, 0});
            stage.session.Frames(2);
            EXPECT_TRUE(mover.isTriggerEntered) << c.why << ", then on it";
        }
        Leave(ball);
        stage.engine.Destroy(mover.gameObject());
        stage.engine.Destroy(target);
        stage.session.Frames(1);
    }
}

// The comparison with 3.7 is exact, before the start and after the resume, so a speed that came
// back only roughly would fail.
TEST_F(MoverTest, APointToPointMoverHoldsStillWhilePausedAndGetsItsSpeedBack) {
    ZoPointToPointMover& mover = Mover(Marker({20, 0, 0}), 3.7f);
    Level("LevelPaused");
    EXPECT_EQ(mover.speed, 3.7f) << "a pause before it started changes nothing";
    // After this early pause and resume the mover must still answer to a ball, which the check
    // that it has left 0 confirms.
    Level("LevelResume");
    Leave(Visit("Kippo", {0, 0, 0}));
    stage.session.Step(1);
    Level("LevelPaused");
    float heldAt = mover.transform().position().x;
    EXPECT_GT(heldAt, 0);
    EXPECT_FALSE(Spinning(mover));
    stage.session.Step(2);
    // Equality rather than a tolerance: even a slight creep during the two paused seconds fails.
    EXPECT_EQ(mover.transform().position().x, heldAt);
    Level("LevelResume");
    EXPECT_EQ(mover.speed, 3.7f);
    EXPECT_TRUE(Spinning(mover));
    stage.session.Step(1);
    EXPECT_GT(mover.transform().position().x, heldAt);
}

TEST_F(MoverTest, ARevivePutsAMoverBackWhereItsResetSaysAndItWaitsForTheBallAgain) {
    ZoPointToPointMover& mover = Mover(Marker({20, 0, 0}));
    // The reset component is added while the mover still stands at x = 0, which is the place it is
    // expected to return to.
    stage.engine.BuildBatch([&] { mover.gameObject().AddComponent<OnReviveReseter>(); });
    Leave(Visit("Kippo", {0, 0, 0}));
    stage.session.Step(1);
    // Without proof that it had left its start, finding it at 0 after the revive would show
    // nothing.
    ASSERT_GT(mover.transform().position().x, 0.5f);
    Level("LevelRevive");
    stage.session.Frames(2);
    EXPECT_FALSE(mover.isTriggerEntered);
    EXPECT_FALSE(Spinning(mover));
    EXPECT_EQ(mover.transform().position().x, 0) << "the reset put it back";
    // A mover that was put back but still driving would leave 0 during this second.
    stage.session.Step(1);
    EXPECT_EQ(mover.transform().position().x, 0) << "waiting for a ball again";
}

class RailCartTest : public MoverTest {
protected:
    // A cart (the parent, kinematic) whose deck has the collider and the rail mover.
    ZoRailMover& Cart(float force, float endX) {
        GameObject& end = Marker({endX, 0, 0});
        ZoObjectRotate& wheel = Wheel();
        ZoRailMover* rail = nullptr;
        Make("Cart", [&](GameObject& cart) {
            cart.AddComponent<Rigidbody2D>().SetKinematic(true);
            // The collider and the rail mover sit on the child, while the kinematic body belongs
            // to the parent. A visitor therefore touches the deck, and the whole cart moves.
            GameObject& deck = stage.engine.CreateObject("Deck", &cart);
            deck.AddComponent<platform::BoxCollider2D>().SetSize({2, 1});
            rail = &deck.AddComponent<ZoRailMover>();
            rail->XForce = force;
            rail->endingPoint = end;
            rail->rotateOnMove.emplace_back(wheel);
        });
        return *rail;
    }
    // The rail moves its parent, so the position is read there and not from the deck's own
    // component. Touch uses it to place a ball of radius 0.4 at a height of 0.8; its underside at
    // 0.4 is below the deck's top at 0.5, so the two overlap at once.
    float CartX(const ZoRailMover& rail) const { return rail.transform().parent()->position().x; }
    // Something lands on the cart, wherever it stands.
    void Touch(const ZoRailMover& rail, const char* tag = "Untagged") { Leave(Visit(tag, {CartX(rail), 0.8f, 0})); }
};

TEST_F(RailCartTest, ACartPassesItsEndAndStops) {
    struct Case {
        const char* why;
        float force;
        float endX;
    };
    const Case cases[] = {{"running right", 1, 3}, {"running left, fast", -4, -6}};
    for (const Case& c : cases) {
        ZoRailMover& rail = Cart(c.force, c.endX);
        Touch(rail, "Enemy");  // anything starts it, not only a ball
        EXPECT_TRUE(rail.startMoving) << c.why;
        EXPECT_TRUE(rail.rotateOnMove[0]->enabled()) << c.why;
        // Both cases finish early in these 8 s: 3 units at 0.05 a step take about 60 steps, and 6
        // units at 0.2 a step about 30.
        stage.session.Step(8);
        float step = 0.05f * std::abs(c.force);
        // The sign makes "beyond the end" positive in both directions. A cart running left that
        // stands at -6.1 with its end at -6 gives -0.1 times -1, so 0.1 past.
        float past = (CartX(rail) - c.endX) * (c.force > 0 ? 1 : -1);
        EXPECT_GE(past, 0) << c.why << ": it got to its end";
        EXPECT_LE(past, step + 1e-4f) << c.why << ": and stopped within a step";
        EXPECT_TRUE(rail.Stoped) << c.why;
        EXPECT_FALSE(rail.rotateOnMove[0]->enabled()) << c.why;
        // Destroying the parent takes the deck with it and clears the origin for the next case.
        stage.engine.Destroy(rail.transform().parent()->gameObject());
        stage.session.Frames(1);
    }
}

// A step of 0.05 times zero adds nothing, so the cart never gets to its end at 5. Since only
// arriving would stop it, it still counts as running and its wheel stays on.
TEST_F(RailCartTest, ACartWithoutForceNeverMovesButKeepsItsWheelsTurning) {
    ZoRailMover& rail = Cart(0, 5);
    Touch(rail);
    stage.session.Step(2);
    EXPECT_EQ(CartX(rail), 0);
    EXPECT_FALSE(rail.Stoped);
    EXPECT_TRUE(rail.rotateOnMove[0]->enabled());
}

TEST_F(RailCartTest, APauseHoldsARunningCartAndARevivesLeavesItWaitingWhereItStands) {
    // The end at 30 is out of reach for the few seconds this test runs at 3 units a second, so a
    // halt here comes from an event and not from arriving.
    ZoRailMover& rail = Cart(1, 30);
    Level("LevelPaused");
    EXPECT_FALSE(rail.Stoped) << "a pause before it runs changes nothing";
    Level("LevelResume");
    Touch(rail);
    stage.session.Step(1);
    Level("LevelPaused");
    float heldAt = CartX(rail);
    stage.session.Step(1);
    EXPECT_EQ(CartX(rail), heldAt);
    Level("LevelResume");
    stage.session.Step(1);
    // The tolerance of 0.06 allows for one step of 0.05 more or less.
    EXPECT_NEAR(CartX(rail), heldAt + 3, 0.06f) << "0.05 a step, 60 steps";
    Level("LevelRevive");
    float revivedAt = CartX(rail);
    stage.session.Step(1);
    EXPECT_EQ(CartX(rail), revivedAt) << "it waits where it stands";
    Touch(rail);
    stage.session.Step(1);
    EXPECT_GT(CartX(rail), revivedAt) << "touched again, it runs again";
}

// A cart ridden to its end, then a fall: the revive leaves it waiting at its end and a reset
// brings it back to its start half a second later; the revived ball's touch must start it again.
TEST_F(RailCartTest, ACartThatReachedItsEndRunsAgainOnceAResetBringsItBack) {
    ZoRailMover& rail = Cart(1, 3);
    Touch(rail);
    // The 3 units take about one second, so the cart has been standing at its end for a while when
    // the revive comes.
    stage.session.Step(2);
    ASSERT_TRUE(rail.Stoped) << "at its end";
    Level("LevelRevive");
    stage.session.Step(0.5);
    // The test moves the cart back by hand, half a second after the revive, in place of a reset
    // component.
    rail.transform().parent()->SetPosition({0, 0, 0});
    stage.session.Step(0.5);
    Touch(rail);
    stage.session.Step(0.5);
    // Half a second is 30 steps of 0.05, about 1.5 units, so a limit of 1.0 leaves room. A stop
    // flag kept from the first arrival would hold the cart at 0.
    EXPECT_GT(CartX(rail), 1.0f) << "it runs from its start again";
}

TEST_F(MoverTest, ASpinnerTurnsByItsStepWhileEnabled) {
    ZoObjectRotate& wheel = Wheel();
    wheel.SetEnabled(true);
    stage.session.Frames(10);
    // Ten frames at -6 degrees make -60, which reads as 300 because the angle is reported between
    // 0 and 360.
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 360 - 60, 1e-3);
    wheel.SetEnabled(false);
    stage.session.Frames(10);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 300, 1e-3);
}

TEST_F(MoverTest, ACloudDriftsLeftAndReentersAtItsMax) {
    transformcloud* cloud = nullptr;
    GameObject& sky = Make("Cloud", [&](GameObject& o) {
        o.transform().SetLocalPosition({-34, 7, 0});  // left of min + 2 already
        cloud = &o.AddComponent<transformcloud>();
    });
    stage.session.Frames(1);
    // The comparison is exact, so the frame that makes the jump must not add any drift to it.
    EXPECT_EQ(sky.transform().localPosition().x, 172) << "it jumps to max at once";
    EXPECT_EQ(sky.transform().localPosition().y, 7);
    stage.session.Step(10);
    float x = sky.transform().localPosition().x;
    EXPECT_LT(x, 172);
    EXPECT_GT(x, 100) << "it eases slowly: 0.01 of the way a second";
    (void)cloud;
}

TEST_F(MoverTest, ATweenMovesByItsOffsetAfterItsDelayAndIgnoresAPause) {
    GameObject& ledge = Make("Ledge", [&](GameObject& o) {
        o.transform().SetPosition({5, 2, 0});
        auto& tween = o.AddComponent<TweenMoveBy>();
        tween.TargetPostion = {0, 3, 0};
        tween.delay = 0.5f;
        tween.Duration = 1;
    });
    stage.session.Step(0.4);
    EXPECT_EQ(ledge.transform().position().y, 2);
    // The pause arrives 0.4 s in, still within the delay of 0.5 s, and no resume follows. By 1.9 s
    // the tween must nevertheless have finished, since delay and duration end at 1.5 s.
    Level("LevelPaused");
    stage.session.Step(1.5);
    EXPECT_NEAR(ledge.transform().position().y, 5, 1e-4);
    EXPECT_EQ(ledge.transform().position().x, 5);
}

}  // namespace
}  // namespace kippo::game
