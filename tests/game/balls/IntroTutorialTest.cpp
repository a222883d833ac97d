/*
 * Plays the lesson that teaches switching to Dodido and using its power, from the first
 * needed-ball hint to the saved flag that stops it from running again. The tutorial moves on by
 * itself as time passes and as it sees DataCentre::RequiredBalls, HUD clicks and player events, so
 * the order of clicks and waits here is the script of the lesson. DataCentre::IntroTutorial is the
 * flag that arms it: cleared when the lesson is finished, left set when it is broken off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/balls/IntroTutorial.hpp"
#include "game/balls/ZoHudBallSelection.hpp"
#include "game/state/PlayerPrefs.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "support/EventProbe.hpp"
#include "support/LevelMenuStage.hpp"

namespace kippo::game {
namespace {

using testing::EventProbe;

constexpr EnumUtil::EventTye kLevel = EnumUtil::LEVEL_EVENT;

// The HUD playing over a fresh save, and a level's tutorial with its eight prompts, its barrier
// and the ball row as its top menu.
struct TutorialStage : testing::LevelMenuStage {
    // Play starts first because the ball row found there is handed to the tutorial as its top
    // menu. The barrier, the menu and all eight prompts are filled in within one batch, with every
    // prompt hidden at the start.
    TutorialStage() {
        platform::Engine& e = game.engine;
        StartPlaying();
        row = e.FindObjectOfType<ZoHudBallSelection>();
        e.BuildBatch([&] {
            auto& barrier = e.CreateObject("Barrier").AddComponent<platform::BoxCollider2D>();
            auto& object = e.CreateObject("Tutorial");
            tutorial = &object.AddComponent<IntroTutorial>();
            tutorial->BlockCollider = barrier;
            tutorial->TopMenu = &row->gameObject();
            for (int i = 0; i < 8; ++i) {
                auto& text = e.CreateObject("Prompt" + std::to_string(i), &object);
                text.SetActive(false);
                tutorial->Texts.emplace_back(text);
            }
        });
        held = tutorial->gameObject();
    }
    // Gives the index of the first visible prompt, or -1 if none is shown. With two visible at
    // once it would report the lower one.
    int Shown() const {
        for (size_t i = 0; i < tutorial->Texts.size(); ++i) {
            if (tutorial->Texts[i]->activeSelf()) return static_cast<int>(i);
        }
        return -1;
    }
    void Wait(double seconds) { session().Step(seconds); }
    IntroTutorial* tutorial = nullptr;
    // A separate handle on the tutorial's object, so a test can destroy it or check that it was
    // switched off without going through the component.
    platform::Handle<platform::GameObject> held;
    ZoHudBallSelection* row = nullptr;
    // Built before the constructor's body, so it counts pauses and resumes from the start of play
    // onward.
    EventProbe probe{{{kLevel, "LevelPaused"}, {kLevel, "LevelResume"}}};
};

// With the flag clear the object must switch itself off, and neither the level's start nor a
// needed ball may wake it.
TEST(IntroTutorial, WithTheFlagClearTheTutorialIsOffAndFreezesNothing) {
    testing::SaveSandbox save;
    testing::GameStage stage;
    DataCentre::IntroTutorial = false;
    auto& object = stage.engine.CreateObject("Tutorial");
    object.AddComponent<IntroTutorial>();
    stage.session.Frames(1);
    EventProbe probe{{{kLevel, "LevelPaused"}}};
    stage.Trigger(kLevel, "LevelStart");
    DataCentre::RequiredBalls = {1};
    stage.session.Step(1);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(IntroTutorial::InEffect());
    EXPECT_EQ(probe.Count("LevelPaused"), 0);
}

TEST(IntroTutorial, TeachesDodidoAndItsPowerThenSavesThatItIsDone) {
    TutorialStage s;
    s.Trigger(kLevel, "LevelStart");
    s.Wait(2);
    EXPECT_EQ(s.Shown(), -1) << "nothing before the needed-ball hint";
    EXPECT_FALSE(s.row->gameObject().activeSelf()) << "the ball row waits for the lesson";
    EXPECT_EQ(s.probe.Count("LevelPaused"), 0);

    // The needed ball is the cue for the lesson: within half a second prompt 3 appears, the step
    // becomes 2 and the ball row comes back.
    DataCentre::RequiredBalls = {1};
    s.Wait(0.5);
    EXPECT_EQ(s.Shown(), 3);
    EXPECT_EQ(s.tutorial->step(), 2);
    EXPECT_TRUE(s.row->gameObject().activeSelf());
    s.Click("Hud/Ball2");  // not owned: the lesson waits for Dodido
    s.Click("Hud/Ball4");  // owned, but not a ball of the lesson
    s.Wait(1);
    EXPECT_EQ(s.tutorial->step(), 2);
    s.Click("Hud/Ball1");
    s.Wait(0.1);
    // The barrier is up just after the switch and gone by step 5, about two seconds later, so the
    // ball cannot roll past the place of the lesson while the prompts run.
    EXPECT_TRUE(s.tutorial->BlockCollider->enabled()) << "the barrier holds the ball";
    s.Wait(1);
    EXPECT_EQ(s.Shown(), 4);
    s.Wait(1);
    EXPECT_EQ(s.tutorial->step(), 5);
    EXPECT_FALSE(s.tutorial->BlockCollider->enabled());

    // A jump right after the power is the latest action: the lesson waits for the power again.
    s.Trigger(EnumUtil::PLAYER_EVENT, "SpecialPower");
    s.Trigger(EnumUtil::INPUT_EVENT, "Jump");
    s.Wait(0.5);
    EXPECT_EQ(s.tutorial->step(), 5);
    s.Trigger(EnumUtil::PLAYER_EVENT, "SpecialPower");
    // The second use of the power is not followed by a jump, so this time the lesson goes on to
    // prompt 5 within about two seconds.
    s.Wait(2.1);
    EXPECT_EQ(s.Shown(), 5);
    s.Click("Hud/Ball0");  // within the half-second lock: the lesson's exception
    s.Wait(0.1);
    EXPECT_EQ(s.Shown(), 6);
    s.Wait(3);
    EXPECT_EQ(s.Shown(), 7);
    // The flag must outlast the final prompt. Clearing it earlier would lose the end of the lesson
    // for a player who leaves at this point.
    EXPECT_TRUE(DataCentre::IntroTutorial);
    s.Wait(3);
    EXPECT_FALSE(DataCentre::IntroTutorial);
    EXPECT_EQ(s.Shown(), -1);
    s.save.Restart();  // the file says so too
    // Loads the values again from the save file, which shows that the cleared flag was written and
    // not just changed in memory.
    DataCentre::Load();
    EXPECT_FALSE(DataCentre::IntroTutorial);
    s.Wait(0.3);
    EXPECT_FALSE(s.held->activeSelf()) << "switched off a quarter second after its end";
    // Every pause needs its resume. One pause too many would leave the level frozen after the
    // lesson.
    EXPECT_EQ(s.probe.Count("LevelPaused"), s.probe.Count("LevelResume")) << "no freeze left behind";
}

// Destroying the tutorial half way must undo its hold on the HUD, since the row was hidden at that
// moment, yet keep the flag set so that the lesson plays again.
TEST(IntroTutorial, LeavingHalfWayLeavesTheLessonToPlayAgain) {
    TutorialStage s;
    s.Trigger(kLevel, "LevelStart");
    DataCentre::RequiredBalls = {1};
    s.Wait(0.1);
    ASSERT_FALSE(s.row->gameObject().activeSelf());
    s.game.engine.Destroy(*s.held);
    s.Wait(0.1);
    EXPECT_TRUE(DataCentre::IntroTutorial);
    EXPECT_FALSE(IntroTutorial::InEffect());
    EXPECT_TRUE(s.row->gameObject().activeSelf()) << "the HUD keeps its ball row for the next level";
    s.Click("Hud/Pause");
    // The probe has counted since play began, so a total of 1 is the pause button's own event and
    // the lesson had added none.
    EXPECT_EQ(s.probe.Count("LevelPaused"), 1) << "and its pause button";
}

}  // namespace
}  // namespace kippo::game
