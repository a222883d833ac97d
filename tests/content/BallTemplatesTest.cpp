/*
 * Checks that each ball template spawns with the right parts, that its power control and button
 * answer taps properly, and that its measured speed and jump match the tuning table. Every
 * measurement and table row gets its own BallStage, so one ball's controls and event counts cannot
 * mix with another's. Game events and named controls go in through the stage; results are read
 * back from the ball's components, DataCentre and the stage's counters. The last test joins
 * kBallTunings to the DataCentre arrays by index, then drives real balls to confirm both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/BallTemplates.hpp"
#include "content/PowerButtonCharge.hpp"
#include "game/balls/Aqua.hpp"
#include "game/balls/Dodido.hpp"
#include "game/balls/Flash.hpp"
#include "game/balls/Kippo.hpp"
#include "game/balls/Piranha.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/input/Controls.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/ShapeSprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"
#include "support/BallStage.hpp"

namespace kippo::content {
namespace {

using game::DataCentre;
using game::ZoBallInterface;
using testing::BallStage;
using testing::Body;
using testing::kRest;

// --- what each template carries ---

struct TemplateCase {
    // Serves both as the template key given to Spawn and as the tag the spawned object must carry.
    const char* name;
    bool (*isCharacter)(const ZoBallInterface&);
    // Also decides whether kPowerUpControl must be registered: exactly once with a menu, not at
    // all without.
    bool hasPowerUpMenu;
};

// The cast is on a pointer, so a ball of another class gives null and false instead of throwing. A
// class derived from T would pass too.
template <class T>
bool Is(const ZoBallInterface& ball) {
    return dynamic_cast<const T*>(&ball) != nullptr;
}

const TemplateCase kTemplates[] = {
    {"Kippo", Is<game::Kippo>, false},    {"Dodido", Is<game::Dodido>, true}, {"Flash", Is<game::Flash>, false},
    {"Piranha", Is<game::Piranha>, true}, {"Aqua", Is<game::Aqua>, true},
};

TEST(BallTemplatesTest, EachBallCarriesItsBodyColliderCharacterTagFacesAndPowerUpControl) {
    for (const TemplateCase& row : kTemplates) {
        SCOPED_TRACE(row.name);
        BallStage stage;
        ZoBallInterface& ball = stage.Spawn(row.name);
        platform::GameObject& object = ball.gameObject();
        EXPECT_EQ(object.tag(), row.name);
        EXPECT_TRUE(row.isCharacter(ball));
        EXPECT_EQ(ball.rigidBody.Get(), object.GetComponent<platform::Rigidbody2D>());
        auto* circle = object.GetComponent<platform::CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_FLOAT_EQ(circle->radius(), kBallRadius);
        EXPECT_FALSE(circle->isTrigger());
        EXPECT_EQ(BallStage::Faces(ball), "smile");
        // A failed ASSERT in this loop leaves the whole test, so the remaining faces and rows go
        // unchecked; it must come before the dereferences below.
        for (const auto* face : {&ball.smile, &ball.bigSmile, &ball.sad, &ball.surprise}) {
            ASSERT_TRUE(face->Get());
            EXPECT_EQ((*face)->parent(), &object);
            EXPECT_FALSE((*face)->GetComponents<platform::ShapeSprite>().empty()) << (*face)->name() << " is drawn";
        }
        EXPECT_EQ(bool(ball.PowerUpMenu), row.hasPowerUpMenu);
        if (row.hasPowerUpMenu) {
            EXPECT_EQ(ball.PowerUpMenu->name(), "PowerUpMenu");
            EXPECT_TRUE(ball.PowerUpMenu->activeSelf());
        }
        auto names = stage.engine.Service<platform::Controls>().Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), kPowerUpControl), row.hasPowerUpMenu ? 1 : 0);
    }
}

TEST(BallTemplatesTest, ThePowerUpControlStartsTheMoveOnlyWhileItsMenuIsShown) {
    BallStage stage;
    ZoBallInterface& dodido = stage.Spawn("Dodido");
    auto& controls = stage.engine.Service<platform::Controls>();
    stage.Trigger(game::EnumUtil::LEVEL_EVENT, "LevelComplete");  // hides the menu
    ASSERT_FALSE(dodido.PowerUpMenu->activeSelf());
    // Ignored means the control exists but its menu is hidden; the end of this test expects
    // Unknown, where the name is gone altogether.
    EXPECT_EQ(controls.Set(kPowerUpControl, true), platform::Controls::Result::Ignored);
    EXPECT_FALSE(DataCentre::SpecailPowerPressed);

    dodido.PowerUpMenu->SetActive(true);
    controls.Set(kPowerUpControl, true);
    EXPECT_TRUE(DataCentre::SpecailPowerPressed);
    // The total is 1 after two presses, so the one made while the menu was hidden never reached
    // the move.
    EXPECT_EQ(stage.specialPowers.count, 1);

    // The next ball's control replaces it; a ball without a move leaves none once the old one is gone.
    stage.engine.Destroy(dodido.gameObject());
    stage.Spawn("Kippo");
    stage.session.Frames(1);
    EXPECT_EQ(controls.Set(kPowerUpControl, true), platform::Controls::Result::Unknown);
}

// Gives null for a ball without a menu as well as for a menu without the component, so callers
// assert on it before use.
PowerButtonCharge* PowerButtonOf(ZoBallInterface& ball) {
    return ball.PowerUpMenu ? ball.PowerUpMenu->GetComponent<PowerButtonCharge>() : nullptr;
}

// Releases straight after pressing, with no frame in between, so the next tap starts from a
// released control.
void TapPower(BallStage& stage) {
    auto& controls = stage.engine.Service<platform::Controls>();
    controls.Set(kPowerUpControl, true);
    controls.Set(kPowerUpControl, false);
}

// A tap while the power cools down changes nothing in the game, but the button answers it and
// shows the power coming back; a tap once it is back runs the move again, unanswered.
TEST(BallTemplatesTest, ThePowerButtonShowsTheCoolDownAndAnswersATapItSwallows) {
    BallStage stage;
    PowerButtonCharge* charge = PowerButtonOf(stage.Spawn("Piranha"));
    ASSERT_NE(charge, nullptr);
    auto tap = [&] { TapPower(stage); };
    auto shaded = [&] { return charge->shade->gameObject().activeInHierarchy(); };
    constexpr double kCoolDown = game::Piranha::kSpecialPowerCoolDown;
    ASSERT_FALSE(shaded());

    tap();
    EXPECT_EQ(stage.specialPowers.count, 1);
    EXPECT_EQ(stage.Sounds(PowerButtonCharge::kNotReadySound), 0);
    EXPECT_FALSE(charge->shaking());
    EXPECT_TRUE(shaded());
    // No frame has run since the tap: the shade and the charge must already be right when it
    // returns. Charge runs from 0, just used, to 1, ready.
    EXPECT_NEAR(charge->charge(), 0, 0.02);

    stage.session.Step(kCoolDown / 2);
    EXPECT_NEAR(charge->charge(), 0.5, 0.02);
    EXPECT_NEAR(charge->shade->fillAmount(), 0.5, 0.02) << "the wedge is the time left";
    tap();
    EXPECT_EQ(stage.specialPowers.count, 1) << "the cool-down still holds the move back";
    EXPECT_EQ(stage.Sounds(PowerButtonCharge::kNotReadySound), 1);
    EXPECT_TRUE(charge->shaking());

    // With the first half this makes the full cool-down plus 0.1 to get past its end. Had the
    // refused tap restarted the wait, the charge would be only a little over 0.5 here.
    stage.session.Step(kCoolDown / 2 + 0.1);
    EXPECT_FLOAT_EQ(charge->charge(), 1);
    EXPECT_FALSE(shaded());
    EXPECT_FALSE(charge->shaking());
    tap();
    EXPECT_EQ(stage.specialPowers.count, 2);
    EXPECT_EQ(stage.Sounds(PowerButtonCharge::kNotReadySound), 0);
    EXPECT_FALSE(charge->shaking());
}

// Aqua's power works only in water: a tap on dry ground is refused and answered the same way,
// with nothing to wait for.
TEST(BallTemplatesTest, APowerTapOutOfWaterIsAnsweredAsNotReady) {
    BallStage stage;
    PowerButtonCharge* charge = PowerButtonOf(stage.Spawn("Aqua"));
    ASSERT_NE(charge, nullptr);
    TapPower(stage);
    EXPECT_EQ(stage.specialPowers.count, 0);
    EXPECT_EQ(stage.Sounds(PowerButtonCharge::kNotReadySound), 1);
    EXPECT_TRUE(charge->shaking());
    EXPECT_FLOAT_EQ(charge->charge(), 1) << "nothing cools down";
    EXPECT_FALSE(charge->shade->gameObject().activeInHierarchy());
}

// --- the tuning table, measured ---

// Holds right from a standing start on the stage's open ground, far enough for the slowest ball
// to settle at its top speed before the pool.
float MeasureTopSpeed(const char* name) {
    BallStage stage;
    // From x = -6 to the stop at 27 the ball has 33 m of run-up; at 5.5 m/s that takes about 6 s,
    // well within the limit of 20.
    ZoBallInterface& ball = stage.Spawn(name, {-6, kRest});
    stage.Input("RightPressed");
    float top = 0;
    stage.session.RunUntil(
        [&] {
            // The stop condition doubles as the sampler, keeping the highest rightward speed seen.
            // RunUntil's result is dropped, so a ball that never gets to 27 still returns its best
            // speed, and the caller's comparison judges it.
            top = std::max(top, Body(ball).velocity().x);
            return ball.transform().position().x >= 27;
        },
        20);
    return top;
}

// The highest rise of the ball's centre after one jump from rest.
float MeasureJump(const char* name) {
    BallStage stage;
    ZoBallInterface& ball = stage.Spawn(name);
    // Lets the ball settle first: a height read while it was still dropping would be too high and
    // make the jump look too small.
    stage.session.Frames(30);
    float rest = ball.transform().position().y;
    stage.Input("Jump");
    float top = rest;
    // Runs a fixed number of frames without looking for the landing; the maximum keeps the peak,
    // and lower bounces afterwards change nothing.
    for (int frame = 0; frame < 300; ++frame) {
        stage.session.Frames(1);
        top = std::max(top, ball.transform().position().y);
    }
    return top - rest;
}

TEST(BallTemplatesTest, TopSpeedsAndJumpsAreWhatTheTableSaysAndWhatTheRosterShows) {
    float fastest = 0, highest = 0;
    std::string fastestName, highestName, slowestName;
    float slowest = 1e9f;
    for (size_t id = 0; id < kBallTunings.size(); ++id) {
        const BallTuning& row = kBallTunings[id];
        SCOPED_TRACE(std::string(row.name));
        // The stats below are looked up by the same index, so the table must list the balls in
        // DataCentre's order; otherwise a row would be compared with another ball's numbers.
        ASSERT_EQ(row.name, DataCentre::Balls[id]);
        // The roster's stats map linearly to real units: a speed stat of 0.5 means 4.5 + 4 * 0.5 =
        // 6.5 m/s, and a jump stat of 0.5 means 1.9 + 0.55 = 2.45 m.
        EXPECT_NEAR(row.topSpeed, 4.5f + 4 * DataCentre::ballSpeed[id], 0.06f);
        EXPECT_NEAR(row.jumpHeight, 1.9f + 1.1f * DataCentre::ballJumpPower[id], 0.02f);

        // The name is passed on as a C string, here and to printf, so names in the table must be
        // null-terminated.
        float speed = MeasureTopSpeed(row.name.data());
        float jump = MeasureJump(row.name.data());
        std::printf("%-8s top speed %.2f m/s (table %.2f), jump %.2f m (table %.2f)\n", row.name.data(), speed,
                    row.topSpeed, jump, row.jumpHeight);
        EXPECT_NEAR(speed, row.topSpeed, 0.15f);
        EXPECT_NEAR(jump, row.jumpHeight, 0.08f);
        EXPECT_GE(speed, 5.5f);
        EXPECT_GE(jump, 1.9f);  // every ball clears the maps' 1.5 m steps
        // The comma keeps both assignments under the if. Comparisons are strict, so on a tie the
        // earlier ball keeps the title.
        if (speed > fastest) fastest = speed, fastestName = row.name;
        if (speed < slowest) slowest = speed, slowestName = row.name;
        if (jump > highest) highest = jump, highestName = row.name;
    }
    // The winners come from the measured values, not from the table's.
    EXPECT_EQ(fastestName, "Flash");
    EXPECT_EQ(slowestName, "Dodido");
    EXPECT_EQ(highestName, "Piranha");
}

}  // namespace
}  // namespace kippo::content
