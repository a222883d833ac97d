/*
 * Ends or pauses a staged level and follows the menus that open: stars, rate prompt, next level,
 * revive offer, adverts, timed results, coins and the trace of menu changes. EndStage does the
 * shared work: it starts play, raises the ending event, runs frames until the wanted menu is shown
 * and returns that moment, from which later times are measured. Adverts are observed through a log
 * sink and revive or resume events through a probe. DataCentre values that a menu reads are set
 * after the stage is built and before the level ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/HudLevelProgress.hpp"
#include "game/menus/LevelCompleteCoinsMeta.hpp"
#include "game/menus/NextLevelButtonMeta.hpp"
#include "game/menus/TimeAttackResult.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"
#include "platform/ui/Label.hpp"
#include "support/ChildProcess.hpp"
#include "support/EventProbe.hpp"
#include "support/LevelMenuStage.hpp"
#include "support/TempFolder.hpp"

namespace kippo::game {
namespace {

using testing::EventProbe;

// The level menus with the HUD in play and the tutorial done; it can end the level and wait for
// the level-end menu to open.
struct EndStage : testing::LevelMenuStage {
    EndStage() {
        DataCentre::IntroTutorial = false;
        StartPlaying();
        // The ads stand-in logs every request; note the time scale it was made under.
        adSink = platform::Log::AddSink([this](platform::LogLevel, std::string_view text) {
            // The match is on the whole line. Each hit adds one entry, so the vector's size is the
            // number of ads and its values tell whether the game was frozen at the time.
            if (text == "ad shown") adTimeScales.push_back(game.engine.time().timeScale);
        });
    }
    // The sink captures this stage, so it has to go before the members do; a destructor body runs
    // ahead of their destruction.
    ~EndStage() { platform::Log::RemoveSink(adSink); }

    // Ends the level and runs until `menu` is shown; the game time it opened at.
    double EndLevel(const char* event, IMenuController* menu) {
        Trigger(EnumUtil::LEVEL_EVENT, event);
        // An EXPECT and not an ASSERT, since Google Test's fatal checks need a void function. When
        // the menu fails to open in 2 s, the time is still returned and the test goes on.
        EXPECT_TRUE(session().RunUntil([&] { return Shown(menu); }, 2)) << event;
        return session().GameTime();
    }
    bool Active(const platform::Handle<platform::GameObject>& object) const {
        // An empty handle counts as inactive. Asking the hierarchy means an object under a hidden
        // parent is inactive too, even if its own flag is on.
        return object && object->activeInHierarchy();
    }

    EventProbe probe{{{EnumUtil::LEVEL_EVENT, "LevelRevive"}, {EnumUtil::LEVEL_EVENT, "LevelResume"}}};
    std::vector<double> adTimeScales;
    int adSink = 0;
};

TEST(LevelCompleteMenu, StarsAppearOneByOneAndTheAdFollowsTheOpening) {
    EndStage s;
    DataCentre::clearLevelStarEarned = 3;
    double opened = s.EndLevel("LevelComplete", s.complete);
    // Minus one marks a thing not seen yet, so each time is written once, at the first frame that
    // shows it.
    std::vector<double> shownAt(3, -1);
    double holderAt = -1;
    double adAt = -1;
    // Three seconds reach well past the last star at 2.1 s, which also gives a second ad time to
    // show up in the count.
    while (s.session().GameTime() < opened + 3) {
        s.session().Frames(1);
        // Read after the frame has run, so a recorded time can trail the real moment by up to a
        // frame; the 1.5 frame tolerance below covers that.
        double since = s.session().GameTime() - opened;
        if (holderAt < 0 && s.Active(s.complete->StarsParent)) holderAt = since;
        if (adAt < 0 && !s.adTimeScales.empty()) adAt = since;
        for (size_t i = 0; i < 3; ++i) {
            if (shownAt[i] < 0 && s.Active(s.complete->stars[i])) shownAt[i] = since;
        }
    }
    const double frame = 1.0 / 60;
    EXPECT_NEAR(holderAt, 0.5, 1.5 * frame);
    // The stars come 0.4 s apart, starting 0.8 s after their holder: 1.3, 1.7 and 2.1.
    EXPECT_NEAR(shownAt[0], 1.3, 1.5 * frame);
    EXPECT_NEAR(shownAt[1], 1.7, 1.5 * frame);
    EXPECT_NEAR(shownAt[2], 2.1, 1.5 * frame);
    EXPECT_NEAR(adAt, 0.35, 1.5 * frame);
    EXPECT_EQ(s.adTimeScales.size(), 1u);

    s.complete->Deactivate();
    // The object's own flag is checked here, because with the menu closed the hierarchy would
    // report everything inactive anyway.
    EXPECT_FALSE(s.complete->StarsParent->activeSelf());
    for (const auto& star : s.complete->stars) EXPECT_FALSE(star->activeSelf()) << "hidden for the next showing";
}

TEST(LevelCompleteMenu, NoStarsShowsOnlyTheEmptyHolder) {
    EndStage s;
    DataCentre::clearLevelStarEarned = 0;
    s.EndLevel("LevelComplete", s.complete);
    // Longer than the 2.1 s that the third star takes when all are earned, so a star still hidden
    // is not merely late.
    s.session().Step(3);
    EXPECT_TRUE(s.Active(s.complete->StarsParent));
    for (const auto& star : s.complete->stars) EXPECT_FALSE(s.Active(star));
}

TEST(LevelCompleteMenu, TheRatePromptComesAtTheThirdLevelEndUnlessRated) {
    struct Row {
        const char* what;
        // Written straight into the counter before the level ends. A 2 comes out as 2, so opening
        // the menu adds nothing itself; from 3 upwards the count goes back to 0, whether or not
        // the prompt appears.
        int levelEnds;
        bool rated;
        bool prompt;
        int countAfter;
    };
    for (const Row& row :
         {Row{"two level ends are not enough", 2, false, false, 2}, Row{"the third level end asks", 3, false, true, 0},
          Row{"three fails and a complete ask at the complete", 4, false, true, 0},
          Row{"a rated game is never asked, but the count restarts", 3, true, false, 0}}) {
        EndStage s;
        DataCentre::ConsecutiveCompleteCount = row.levelEnds;
        DataCentre::Rated = row.rated;
        s.EndLevel("LevelComplete", s.complete);
        s.session().Frames(2);
        EXPECT_EQ(s.Active(s.complete->RateOBJ), row.prompt) << row.what;
        // The popup lock goes with the prompt: held while it is up, free when it is not.
        EXPECT_EQ(s.manager->PopupController->Lock, row.prompt) << row.what;
        EXPECT_EQ(DataCentre::ConsecutiveCompleteCount, row.countAfter) << row.what;
    }
}

// Levels 1 to `last` of every episode have maps; the rest are still to come.
void MapsUpTo(EndStage& s, int last) {
    auto* next = s.complete->gameObject().GetComponent<game::NextLevelButtonMeta>();
    // A fatal failure leaves only this helper, not the test that called it.
    ASSERT_NE(next, nullptr);
    // The limit is captured by value because the function outlives this call. The episode is
    // ignored.
    next->isPlayable = [last](int, int level) { return level <= last; };
}

TEST(LevelCompleteMenu, NextIsOfferedOnlyWhenTheNextLevelCanBePlayed) {
    struct Row {
        const char* what;
        // Counts from zero, while isPlayable counts from one. With maps up to 6, a current level
        // of 4 is the fifth, so the sixth is asked for and found; 5 asks for the seventh and gets
        // no button. 19 is the episode's twentieth and last.
        int currentLevel;
        bool shown;
    };
    for (Row row : {Row{"the next level has a map", 4, true}, Row{"the next level has none yet", 5, false},
                    Row{"after the episode's last level", 19, false}}) {
        EndStage s;
        MapsUpTo(s, 6);
        DataCentre::currentLevel = row.currentLevel;
        s.EndLevel("LevelComplete", s.complete);
        platform::GameObject* button =
            s.complete->gameObject().GetComponent<game::NextLevelButtonMeta>()->NextButton.Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeInHierarchy(), row.shown) << row.what;
        // Clicked in every row: where the button is hidden, the click must leave the level number
        // as it was.
        s.Click("LevelComplete/Next");
        s.session().Step(0.3);
        EXPECT_EQ(DataCentre::currentLevel, row.currentLevel + (row.shown ? 1 : 0)) << row.what;
    }
}

TEST(LevelCompleteMenu, NextLevelLoadsTheLevelSceneAndReturnsToTheHud) {
    EndStage s;
    MapsUpTo(s, 20);
    DataCentre::currentLevel = 4;
    s.EndLevel("LevelComplete", s.complete);
    s.Click("LevelComplete/Next");
    s.Click("LevelComplete/Next");  // a second tap before the switch changes nothing
    // The number moves at the tap itself, before any frame runs, and by one only: 4 becomes 5, not
    // 6.
    EXPECT_EQ(DataCentre::currentLevel, 5);
    ASSERT_TRUE(s.session().RunUntil([&] { return s.Shown(s.hud); }, 1));
    EXPECT_FALSE(s.Shown(s.complete));
    ASSERT_TRUE(s.session().RunUntil([&] { return s.game.engine.activeScene().name == "DerezIdude"; }, 1));
    // Checked again once the scene is in, since loading it must not advance the level a second
    // time.
    EXPECT_EQ(DataCentre::currentLevel, 5);
}

TEST(LevelCompleteMenu, NextLevelAfterTheLastLevelGoesHome) {
    EndStage s;
    DataCentre::currentLevel = 19;
    s.EndLevel("LevelComplete", s.complete);
    // Called directly, because after the last level the button is not on show to be clicked.
    s.complete->NextLevel();
    ASSERT_TRUE(s.session().RunUntil([&] { return s.game.engine.activeScene().name == "MenuScene"; }, 1));
    EXPECT_EQ(DataCentre::currentLevel, 19);
}

TEST(LevelFailMenu, TheReviveOfferRunsOutAfterFiveSecondsIntoAnAdAndTheRestartPanel) {
    EndStage s;
    double opened = s.EndLevel("LevelFailed", s.fail);
    EXPECT_TRUE(s.Active(s.fail->revivePanel));
    EXPECT_TRUE(s.Active(s.fail->LuckyCharmImage));
    EXPECT_FALSE(s.Active(s.fail->failPanel));
    EXPECT_TRUE(s.adTimeScales.empty()) << "an offer shows no ad";
    s.session().Step(2.5);
    // The timer fills from 0 to 1 over the five seconds, so it stands near 0.5 here.
    EXPECT_NEAR(s.fail->fillTimer->fillAmount(), (s.session().GameTime() - opened) / 5, 1.0 / 60);

    ASSERT_TRUE(s.session().RunUntil([&] { return s.Active(s.fail->failPanel); }, 3));
    EXPECT_NEAR(s.session().GameTime() - opened, 5, 1.5 / 60);
    EXPECT_FALSE(s.Active(s.fail->revivePanel));
    // Comparing with a single zero checks two things at once: one ad was requested, and the time
    // scale was 0 when it was.
    EXPECT_EQ(s.adTimeScales, std::vector<double>{0}) << "the game stands still around the interstitial";
    EXPECT_EQ(s.game.engine.time().timeScale, 1);
    // Another second makes sure the expired offer does not ask for a second ad.
    s.session().Step(1);
    EXPECT_EQ(s.adTimeScales.size(), 1u);
    EXPECT_EQ(s.probe.Count("LevelRevive"), 0);
}

TEST(LevelFailMenu, OneRevivePerAttemptThenTheNextFailGoesStraightToRestart) {
    EndStage s;
    s.EndLevel("LevelFailed", s.fail);
    // Still inside the five seconds, so the offer is open when it is tapped.
    s.session().Step(1);
    s.Click("LevelFail/Revive");
    s.Click("LevelFail/Revive");  // a double tap revives once
    EXPECT_EQ(s.probe.Count("LevelRevive"), 1);
    // The count of 1 outlasts the return to the HUD and marks the revive as used. The next failure
    // finds it, skips the offer and sets it back to 0.
    EXPECT_EQ(DataCentre::LevelLostCounter, 1);
    ASSERT_TRUE(s.session().RunUntil([&] { return s.Shown(s.hud); }, 1)) << "back to the HUD";
    EXPECT_FALSE(s.Shown(s.fail));
    EXPECT_TRUE(s.adTimeScales.empty()) << "a revive taken shows no ad";

    s.EndLevel("LevelFailed", s.fail);
    EXPECT_TRUE(s.Active(s.fail->failPanel));
    EXPECT_FALSE(s.Active(s.fail->revivePanel));
    EXPECT_EQ(DataCentre::LevelLostCounter, 0);
    // The only ad of the whole attempt belongs to this second failure, requested with the game
    // frozen.
    EXPECT_EQ(s.adTimeScales, std::vector<double>{0});
}

TEST(LevelFailMenu, TimeAttackAndFinalStageLevelsNeverOfferARevive) {
    for (EnumUtil::LevelType kind : {EnumUtil::TIME_ATTACK, EnumUtil::FINAL_STAGE}) {
        EndStage s;
        DataCentre::LevelType = kind;
        s.EndLevel("LevelFailed", s.fail);
        EXPECT_TRUE(s.Active(s.fail->failPanel)) << kind;
        EXPECT_FALSE(s.Active(s.fail->revivePanel)) << kind;
        // With no offer to wait for, the ad has already been requested by the time the menu is
        // shown.
        EXPECT_EQ(s.adTimeScales.size(), 1u) << kind;
        // The revive panel is hidden, so a click on its button must raise nothing.
        s.Click("LevelFail/Revive");
        EXPECT_EQ(s.probe.Count("LevelRevive"), 0) << kind;
    }
}

TEST(PauseMenu, TheBackKeyResumesAndReturnsToTheHudInTheSameFrame) {
    EndStage s;
    s.Click("Hud/Pause");
    ASSERT_TRUE(s.session().RunUntil([&] { return s.Shown(s.pause); }, 1));
    EXPECT_FALSE(s.hud->CanTrigger);

    s.game.engine.input().SetKey(platform::KeyCode::Escape, true);
    s.session().Frames(1);
    EXPECT_EQ(s.probe.Count("LevelResume"), 1);
    // The manager's stack changes at once, while the HUD itself may take longer to show, hence the
    // separate wait below.
    EXPECT_EQ(s.manager->TopStack.Get(), s.hud) << "the same frame";
    EXPECT_FALSE(s.Shown(s.pause));
    // Let go before running on, so the key is not still held once the HUD is back.
    s.game.engine.input().SetKey(platform::KeyCode::Escape, false);

    ASSERT_TRUE(s.session().RunUntil([&] { return s.Shown(s.hud); }, 1));
    EXPECT_TRUE(s.hud->CanTrigger) << "the focus back on the HUD re-arms its controls";
}

TEST(PauseMenu, ReplayReloadsTheLevelWithoutResuming) {
    EndStage s;
    s.Click("Hud/Pause");
    ASSERT_TRUE(s.session().RunUntil([&] { return s.Shown(s.pause); }, 1));
    s.Click("Pause/Replay");
    ASSERT_TRUE(s.session().RunUntil([&] { return s.game.engine.activeScene().name == "DerezIdude"; }, 1));
    // Waits for the controls as well as the picture: after a replay the HUD must be usable, and
    // that without any LevelResume.
    EXPECT_TRUE(s.session().RunUntil([&] { return s.Shown(s.hud) && s.hud->CanTrigger; }, 1));
    EXPECT_EQ(s.probe.Count("LevelResume"), 0);
}

// What the player reads of a run against the clock: the running time on the HUD in the stars'
// place, and on the level-complete card the time with the best or "NEW BEST!" instead of coins.
TEST(TimeAttackResult, TheHudShowsTheRunningTimeAndTheCardTheTimeAndTheBest) {
    struct Row {
        const char* what;
        EnumUtil::LevelType kind;
        int best;  // the level's best time, ms, after the run
        bool newBest;
        const char* bestText;  // nullptr: the best line is not shown
    };
    const Row rows[] = {
        {"a normal level", EnumUtil::NORMAL, 0, false, nullptr},
        {"a new best", EnumUtil::TIME_ATTACK, 42170, true, nullptr},
        {"slower than the best", EnumUtil::TIME_ATTACK, 40020, false, "BEST 0:40.02"},
    };
    for (const Row& row : rows) {
        EndStage s;
        platform::Engine& engine = s.game.engine;
        auto* progress = engine.FindObjectOfType<HudLevelProgress>(true);
        auto* result = engine.FindObjectOfType<TimeAttackResult>(true);
        ASSERT_TRUE(progress && result);
        DataCentre::LevelType = row.kind;
        DataCentre::currentEpisode = 1;
        DataCentre::currentLevel = 19;
        // Shown as 0:42.17, so the hundredths are cut off; rounding would give 0:42.18.
        DataCentre::timeAttackTime = 42.179;
        s.session().Frames(1);
        bool timed = row.kind == EnumUtil::TIME_ATTACK;
        EXPECT_EQ(s.Active(progress->TimerPanel), timed) << row.what;
        // Only binds in the timed rows. For a normal level the expression is false whatever the
        // stars panel does.
        EXPECT_FALSE(s.Active(progress->StarsPanel) && timed) << row.what << ": the stars' place is the clock's";
        if (timed) EXPECT_EQ(progress->TimerText->text, "0:42.17") << row.what;

        // Entry 19 is episode 1 with a zero-based level of 19. It is filled in before the level
        // ends, so that the card finds it on opening.
        DataCentre::TimeAttackBest[19] = row.best;
        DataCentre::timeAttackNewBest = row.newBest;
        s.EndLevel("LevelComplete", s.complete);
        EXPECT_EQ(s.Active(result->CoinsPanel), !timed) << row.what;
        EXPECT_EQ(s.Active(result->TimePanel), timed) << row.what;
        EXPECT_EQ(s.Active(result->NewBestTag), row.newBest) << row.what;
        if (timed) EXPECT_EQ(result->RunTime->text, "0:42.17") << row.what;
        EXPECT_EQ(result->BestTime->gameObject().activeInHierarchy(), row.bestText != nullptr) << row.what;
        if (row.bestText) EXPECT_EQ(result->BestTime->text, row.bestText) << row.what;
    }
}

TEST(LevelCompleteCoinsMeta, CountsUpFromZeroEachTimeItIsShown) {
    testing::GameStage stage;
    testing::SaveSandbox save;
    platform::Label* label = nullptr;
    stage.engine.BuildBatch([&] {
        auto& object = stage.engine.CreateObject("Total");
        label = &object.AddComponent<platform::Label>();
        object.AddComponent<LevelCompleteCoinsMeta>();
    });
    DataCentre::LevelCompleteCoins = 1000;
    EXPECT_EQ(label->text, "0");
    stage.session.Frames(1);
    // (1000 / 1.35 + 100) / 60 is about 14.01, so the label reads 14.
    EXPECT_EQ(label->text, std::to_string(static_cast<int>((1000 / 1.35 + 100) / 60))) << "the first frame's step";
    stage.session.Step(3);
    EXPECT_EQ(label->text, "1000") << "exactly, and no further";
    DataCentre::LevelCompleteCoins = 900;
    // The gap is now only 100, and the fixed part of the speed keeps the last stretch from
    // crawling.
    stage.session.Step(3);
    EXPECT_EQ(label->text, "900") << "down the same way";

    // Hiding and showing alone restarts the count, and the label reads 0 before another frame has
    // run.
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "0");
}

TEST(MenuTrace, EveryShowAndHideOfAMenuIsTraced) {
    testing::TempFolder folder{"menu-trace"};
    std::string file = folder.File("trace.jsonl");
    // Opened before the stage exists, or the HUD's first activation would be missing from the
    // trace.
    ASSERT_TRUE(platform::Trace::Open(file));
    {
        // Scoped so that the stage is torn down while the trace is still open. The expected list
        // ends with LevelComplete being activated, so tearing down must not be recorded as a hide.
        EndStage s;
        s.EndLevel("LevelComplete", s.complete);
    }
    platform::Trace::Close();
    std::vector<std::string> menus;
    for (const nlohmann::json& line : testing::ReadTrace(file)) {
        if (line["kind"] == "menu")
            menus.push_back(line["name"].get<std::string>() + " " + line["action"].get<std::string>());
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"Hud activate", "Hud deactivate", "LevelComplete activate"}));
}

}  // namespace
}  // namespace kippo::game
