/*
 * Exercises choosing balls from the HUD row, the hints that ask for a certain ball, and the pickup
 * that unlocks one. Clicks go to the real HUD on a LevelMenuStage, while hint and pickup triggers
 * are entered by calling their callback with a tagged Visitor. The row, the hints and the save
 * share their state through the statics of DataCentre: the ball in play, the needed balls and the
 * owned balls. RequiredBalls holds {-1} when no ball is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/balls/IntroTutorial.hpp"
#include "game/balls/ZoBallRequiredBroadCaster.hpp"
#include "game/balls/ZoHudBallPanel.hpp"
#include "game/balls/ZoHudBallSelection.hpp"
#include "game/balls/ZoUnlockBall.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/EventProbe.hpp"
#include "support/LevelMenuStage.hpp"
#include "support/RowName.hpp"

namespace kippo::game {
namespace {

using testing::EventProbe;
using testing::LevelMenuStage;

constexpr EnumUtil::EventTye kInput = EnumUtil::INPUT_EVENT;
constexpr EnumUtil::EventTye kLevel = EnumUtil::LEVEL_EVENT;

// The real HUD with its ball row on screen, over a fresh save (Kippo, Dodido and Aqua owned).
struct RowStage : LevelMenuStage {
    // The flag is set and the tutorial created before play starts, so the level begins with the
    // tutorial already in place. row stays null if no ball row is found, which the table test
    // checks before using it.
    explicit RowStage(bool tutorial) {
        DataCentre::IntroTutorial = tutorial;
        // The tutorial's rules need a level whose tutorial is armed.
        if (tutorial) game.engine.CreateObject("Tutorial").AddComponent<IntroTutorial>();
        StartPlaying();
        row = game.engine.FindObjectOfType<ZoHudBallSelection>();
    }
    // Runs one step of a small script: "tap 2" clicks Hud/Ball2, "wait 0.3" steps 0.3 seconds and
    // "event LevelStart" raises that level event. rfind with position 0 tests for a prefix, and a
    // step with no known prefix does nothing.
    void Run(const std::string& step) {
        if (step.rfind("tap ", 0) == 0) Click("Hud/Ball" + step.substr(4));
        if (step.rfind("wait ", 0) == 0) session().Step(std::stod(step.substr(5)));
        if (step.rfind("event ", 0) == 0) Trigger(kLevel, step.substr(6));
    }
    ZoHudBallSelection* row = nullptr;
    // Members are built before the constructor's body runs, so the probe also hears the start of
    // play. The expected counts therefore include any switch raised while the level starts.
    EventProbe probe{{{kInput, "SwitchBall"}}};
};

// The two numbers are the end state after all steps: how many SwitchBall events were heard and
// which ball id is in play.
struct TapRow {
    const char* what;
    bool tutorial;
    std::vector<std::string> steps;
    int switches;
    int ballInPlay;
};

// GoogleTest finds this by name and prints a row's title instead of its raw contents when a test
// fails.
void PrintTo(const TapRow& row, std::ostream* out) {
    *out << row.what;
}

// The lock lasts half a second and is armed by a tap on an owned ball, even the one in play. In
// the first row ball 2 is not owned, so its tap arms nothing and the tap on 1 right after it
// switches. In the second, tapping 0 while 0 is in play arms the lock, and the tap on 1 is
// dropped.
const TapRow kTaps[] = {
    {"a locked ball's tap changes nothing and arms no lock", false, {"tap 2", "tap 1"}, 1, 1},
    {"a tap on the ball in play arms the lock and raises nothing", false, {"tap 0", "tap 1"}, 0, 0},
    {"a second tap within half a second is ignored", false, {"tap 1", "wait 0.3", "tap 0"}, 1, 1},
    {"half a second after a switch the next tap switches", false, {"tap 1", "wait 0.6", "tap 0"}, 2, 0},
    {"the tutorial lets Kippo and Dodido through the lock", true, {"event LevelStart", "tap 1", "tap 0"}, 2, 0},
    {"the tutorial keeps the other balls out", true, {"event LevelStart", "tap 4"}, 0, 0},
    {"no taps after the level is complete", false, {"event LevelComplete", "tap 1"}, 0, 0},
    {"no taps after the level failed", false, {"event LevelFailed", "tap 1"}, 0, 0},
    {"a new start takes taps again", false, {"event LevelFailed", "event LevelStart", "tap 1"}, 1, 1},
};

class BallRowTaps : public ::testing::TestWithParam<TapRow> {};

TEST_P(BallRowTaps, SwitchOnlyWhenTheRowAllows) {
    const TapRow& row = GetParam();
    RowStage s(row.tutorial);
    ASSERT_NE(s.row, nullptr);
    for (const std::string& step : row.steps) s.Run(step);
    EXPECT_EQ(s.probe.Count("SwitchBall"), row.switches);
    EXPECT_EQ(DataCentre::currentBallID, row.ballInPlay);
}

// Test names may hold letters and digits only and must be unique, so the title goes through
// RowName rather than being used as it is.
INSTANTIATE_TEST_SUITE_P(Rows, BallRowTaps, ::testing::ValuesIn(kTaps),
                         [](const ::testing::TestParamInfo<TapRow>& info) {
                             return testing::RowName(info.param.what);
                         });

TEST(BallRow, TheSelectedSlotFollowsTheBallAndComesBackToKippoAfterTheLevelEnds) {
    RowStage s(false);
    auto* kippo = s.row->TotalBalls[0].Get();
    auto* dodido = s.row->TotalBalls[1].Get();
    // Taken while Kippo is selected, so this is the position of the selected slot, where Dodido
    // must arrive after the switch.
    glm::vec3 selectedSlot = kippo->transform().localPosition();
    s.Click("Hud/Ball1");
    // A full second lets the panels finish moving, as the next check compares positions exactly.
    s.session().Step(1);
    EXPECT_EQ(dodido->transform().localPosition(), selectedSlot);
    EXPECT_GT(dodido->transform().localScale().x, kippo->transform().localScale().x);
    // Hidden for the pause menu the row keeps to Dodido; hidden for the level's end it resets.
    s.Click("Hud/Pause");
    s.session().Step(0.5);
    // Opening the pause menu hides the row just as the end of the level does, so hiding alone must
    // not be taken as a reason to go back to Kippo.
    EXPECT_EQ(DataCentre::currentBallID, 1);
    s.pause->GameResume();
    s.pause->SwitchPreviousMenu();
    s.session().Step(0.5);
    EXPECT_EQ(s.row->currentSelected.Get(), dodido);
    s.Trigger(kLevel, "LevelComplete");
    s.session().Step(1);
    EXPECT_EQ(DataCentre::currentBallID, 0);
    EXPECT_EQ(kippo->transform().localPosition(), selectedSlot);
}

TEST(BallRow, TheShoulderControlsStepThroughTheOwnedBalls) {
    RowStage s(false);
    s.Click("Hud/BallNext");
    EXPECT_EQ(DataCentre::currentBallID, 1);
    // Longer than the half-second lock; without the wait the next click would be ignored.
    s.session().Step(0.6);
    s.Click("Hud/BallNext");  // Flash and Piranha are not owned
    EXPECT_EQ(DataCentre::currentBallID, 4);
    s.session().Step(0.6);
    s.Click("Hud/BallPrevious");
    EXPECT_EQ(DataCentre::currentBallID, 1);
}

// A ball (or something else) entering a level trigger.
struct Visitor {
    // Stands in for whatever enters a trigger: the tag decides how the trigger treats it. It holds
    // a reference to an object owned by the engine, so it must not be used after its stage is
    // gone.
    Visitor(platform::Engine& engine, const char* tag) : object(engine.CreateObject("Visitor")) {
        object.SetTag(tag);
        collider = &object.AddComponent<platform::BoxCollider2D>();
    }
    void Enter(platform::Component& trigger) const { trigger.OnTriggerEnter2D(*collider); }
    platform::GameObject& object;
    platform::BoxCollider2D* collider;
};

// hint lists the ball ids the trigger asks for, any one of which is enough.
struct HintRow {
    const char* what;
    const char* visitor;
    int ballInPlay;
    std::vector<int> hint;
    std::vector<int> needed;  // RequiredBalls after
    bool usedUp;
};

TEST(BallHint, SetsTheHintOnlyWhenNoNeededBallIsInPlayAndWorksOnce) {
    const HintRow rows[] = {
        {"Kippo passes a hint for Dodido", "Kippo", 0, {1}, {1}, true},
        {"Dodido passes a hint for Dodido or Aqua", "Dodido", 1, {1, 4}, {-1}, true},
        {"something that is not a ball passes", "Untagged", 0, {1}, {-1}, false},
    };
    for (const HintRow& row : rows) {
        RowStage s(false);
        // Set directly rather than by a tap, so no switch event runs and the state under test is
        // just the ball id.
        DataCentre::currentBallID = row.ballInPlay;
        auto& object = s.game.engine.CreateObject("Hint");
        auto& hint = object.AddComponent<ZoBallRequiredBroadCaster>();
        hint.RequiredBallIds = row.hint;
        Visitor(s.game.engine, row.visitor).Enter(hint);
        s.session().Frames(1);
        EXPECT_EQ(DataCentre::RequiredBalls, row.needed) << row.what;
        // Passing with a suitable ball uses the hint up without showing it, as with Dodido and {1,
        // 4}. An object that is not a ball leaves it ready for the next visitor.
        EXPECT_EQ(hint.usedUp(), row.usedUp) << row.what;
    }
}

// The revived ball is always Kippo: a hint it passed before its fall must speak again.
TEST(BallHint, AReviveLaysAUsedHintAgain) {
    RowStage s(false);
    DataCentre::currentBallID = 0;
    auto& hint = s.game.engine.CreateObject("Hint").AddComponent<ZoBallRequiredBroadCaster>();
    hint.RequiredBallIds = {1};
    Visitor kippo(s.game.engine, "Kippo");
    kippo.Enter(hint);
    // Cleared by hand so that a hint speaking a second time would be visible as {1}.
    DataCentre::RequiredBalls = {-1};  // the player took Dodido, then fell
    kippo.Enter(hint);
    EXPECT_EQ(DataCentre::RequiredBalls, std::vector<int>{-1}) << "used up until the revive";
    // A used hint is made ready by this event alone; the entry after it sets the needed ball
    // again.
    s.Trigger(kLevel, "LevelRevive");
    kippo.Enter(hint);
    EXPECT_EQ(DataCentre::RequiredBalls, std::vector<int>{1});
}

TEST(BallHint, EndsWhenANeededBallIsChosenOrTheLevelEnds) {
    RowStage s(false);
    DataCentre::RequiredBalls = {4};
    s.session().Step(0.5);  // half way through a blink
    platform::Button* aqua = s.row->TotalBalls[4]->button.Get();
    ASSERT_NE(aqua, nullptr);
    // A low green value means the panel is tinted red. The look is timed to half a second because
    // the colour swings back and forth.
    EXPECT_LT(aqua->defaultColor().g, 0.9f) << "the needed ball's panel blinks red";
    s.Click("Hud/Ball1");  // not a needed one
    EXPECT_EQ(DataCentre::RequiredBalls, std::vector<int>{4});
    // The click on ball 1 switched to it and armed the lock, so the click on ball 4 has to wait it
    // out.
    s.session().Step(0.6);
    s.Click("Hud/Ball4");
    EXPECT_EQ(DataCentre::RequiredBalls, std::vector<int>{-1});
    s.session().Frames(2);
    // With the hint over, the panel must return to plain white and not stay at whatever tint the
    // blink had reached.
    EXPECT_EQ(aqua->defaultColor(), glm::vec4(1));
    DataCentre::RequiredBalls = {2};
    // Ball 2 is not owned, so it could not be chosen to end the hint; the failed level has to
    // clear it.
    s.Trigger(kLevel, "LevelFailed");
    EXPECT_EQ(DataCentre::RequiredBalls, std::vector<int>{-1});
}

// Ownership changes only for a ball's tag, but the save is written on every entry, even the
// stone's.
TEST(UnlockPickup, UnlocksForABallAndSavesOnEveryEntry) {
    const struct {
        const char* what;
        const char* visitor;
        int ball;
        bool owned;  // after
    } rows[] = {
        {"a ball picks up Piranha", "Kippo", 3, true},
        {"a ball picks up Dodido, owned already", "Aqua", 1, true},
        {"a stone touches the Flash pickup", "Untagged", 2, false},
    };
    for (const auto& row : rows) {
        // Declared before the stage, so it is destroyed after it and the sandbox is still there
        // while the stage shuts down.
        testing::SaveSandbox save;
        testing::GameStage stage;
        auto& pickup = stage.engine.CreateObject("Pickup").AddComponent<ZoUnlockBall>();
        pickup.UnlockBallID = row.ball;
        // Makes sure the file found after the entry was written by the pickup and not by setting
        // up the stage.
        ASSERT_FALSE(std::filesystem::exists(save.File()));
        Visitor(stage.engine, row.visitor).Enter(pickup);
        EXPECT_EQ(DataCentre::unlockBall[row.ball], row.owned) << row.what;
        EXPECT_TRUE(std::filesystem::exists(save.File())) << row.what << ": saved";
    }
}

}  // namespace
}  // namespace kippo::game
