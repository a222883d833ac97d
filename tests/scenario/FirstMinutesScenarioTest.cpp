/*
 * Drives the game through its on-screen controls from a fresh save and checks what a new player
 * meets: the first level's start, input under the loading screen, the HUD's readouts, and a level
 * without a map. The fixture starts the game and then attaches a probe that counts events; the
 * tests tap through the menus, let game time pass with RunUntil or Step, and compare the counts
 * with the state of the scene. A press with down set to true is not released again, which the
 * rolling tests rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameSession.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/levels/ZoLevel.hpp"
#include "game/menus/HudController.hpp"
#include "game/menus/HudLevelProgress.hpp"
#include "game/menus/LoadingScreenController.hpp"
#include "game/menus/MainMenuController.hpp"
#include "game/menus/MenuManager.hpp"
#include "game/menus/NoticePopup.hpp"
#include "platform/input/Controls.hpp"
#include "support/EventProbe.hpp"
#include "support/FewLevelMaps.hpp"
#include "support/LogErrors.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::EnumUtil;
using platform::Controls;

// A new player's first minutes: a fresh data folder (the in-level tutorial still to be played),
// the whole game from its first scene, driven through its on-screen controls.
class FirstMinutes : public ::testing::Test {
protected:
    // No level is given to StartGame, so a test has to walk through the menus to reach one.
    FirstMinutes() {
        session.StartGame();
        probe.emplace(std::vector<std::pair<EventProbe::Channel, std::string>>{
            {EnumUtil::LEVEL_EVENT, "LevelStart"},
            {EnumUtil::LEVEL_EVENT, "LevelFailed"},
            {EnumUtil::INPUT_EVENT, "RightPressed"},
            {EnumUtil::PLAYER_EVENT, "CollectedStar"}});
    }

    // Acts at once and tells whether the control took the press, while Tap waits for the control
    // to be shown first.
    Controls::Result Press(const std::string& control, bool down) { return session.target().Press(control, down); }
    bool Tap(const std::string& control) { return session.TapWhenShown(control); }
    // From the main menu to level 1-1, as a player taps there.
    void TapIntoLevelOne() {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers follow
        // it with an ASSERT of their own.
        ASSERT_TRUE(Tap("MainMenu/Play"));
        ASSERT_TRUE(Tap("Episodes/DerezIdude"));
        ASSERT_TRUE(Tap("Levels/Level1"));
    }
    template <class Menu>
    bool Shown() const {
        // A menu that is missing and one that exists but is inactive both answer false.
        Menu* menu = engine.FindObjectOfType<Menu>(true);
        return menu && menu->gameObject().activeInHierarchy();
    }
    int Heard(const std::string& name) const { return probe->Count(name); }

    // Declared before the session so that the sandbox is in place when the session is built and is
    // destroyed after it.
    SaveSandbox save;
    app::GameSession session;
    platform::Engine& engine = session.engine();
    std::optional<EventProbe> probe;  // made once the game's event names are registered
};

TEST_F(FirstMinutes, HoldingLeftFromTheStartLeansTheBallOnTheStartWallAndLosesNothing) {
    ASSERT_TRUE(game::DataCentre::IntroTutorial) << "a fresh save";
    TapIntoLevelOne();
    ASSERT_TRUE(session.RunUntil([&] { return Heard("LevelStart") == 1; }, 10));
    // Held from the first moment the level takes it, and not let go.
    ASSERT_TRUE(session.RunUntil([&] { return Press("Hud/Left", true) == Controls::Result::Done; }, 5));
    // RunUntil returns false when its time runs out, so this passes only after the full six
    // seconds with Left held and no LevelFailed heard.
    EXPECT_FALSE(session.RunUntil([&] { return Heard("LevelFailed") > 0; }, 6)) << "the level's start end is no pit";
    platform::GameObject* ball = engine.FindWithTag("Kippo");
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(ball->transform().position().x, 0) << "stopped at the left end of the map";
}

TEST_F(FirstMinutes, RightPressedUnderTheLoadingScreenRaisesNothingAndTheBallWaits) {
    TapIntoLevelOne();
    // The level's HUD gets ready under the loading screen.
    ASSERT_TRUE(session.RunUntil(
        [&] { return Shown<game::HudController>() && Shown<game::LoadingScreenController>(); }, 5));
    EXPECT_EQ(Press("Hud/Right", true), Controls::Result::Ignored);
    ASSERT_TRUE(session.RunUntil([&] { return !Shown<game::LoadingScreenController>(); }, 5));
    platform::GameObject* ball = engine.FindWithTag("Kippo");
    ASSERT_NE(ball, nullptr);
    float start = ball->transform().position().x;
    // The ignored press must not be remembered either: one second after the loading screen has
    // gone there is still no event, and the ball is within 0.05 of where it stood.
    session.Step(1);
    EXPECT_EQ(Heard("RightPressed"), 0);
    EXPECT_NEAR(ball->transform().position().x, start, 0.05f) << "the ball did not roll unseen";
    // Once the level shows, the same press works.
    EXPECT_EQ(Press("Hud/Right", true), Controls::Result::Done);
    // No frame runs between the press and this check, so the event has to be raised inside Press
    // itself.
    EXPECT_EQ(Heard("RightPressed"), 1);
}

TEST_F(FirstMinutes, TheHudCountsTheStarsOfTheTotalAndShowsTheWayToTheGoal) {
    TapIntoLevelOne();
    ASSERT_TRUE(session.RunUntil([&] { return Press("Hud/Right", true) == Controls::Result::Done; }, 10));
    auto* progress = engine.FindObjectOfType<game::HudLevelProgress>();
    ASSERT_NE(progress, nullptr);
    session.Frames(1);
    auto* level = engine.FindObjectOfType<game::ZoLevel>();
    ASSERT_NE(level, nullptr);
    const std::string total = "/" + std::to_string(level->TotalStarsToCollect);
    EXPECT_EQ(progress->StarsCount->text, "0" + total);
    float before = progress->Distance->value();
    session.Step(3);
    ASSERT_GT(Heard("CollectedStar"), 0) << "the first stars lie straight ahead";
    // Both numbers come from this run, not from a fixed map: with 3 stars heard and 10 in the
    // level, the text must be "3/10".
    EXPECT_EQ(progress->StarsCount->text, std::to_string(Heard("CollectedStar")) + total);
    // Three seconds of rolling must move the value by more than 0.05 yet leave it short of half:
    // from 0.02, a value of 0.10 passes and 0.06 does not.
    EXPECT_GT(progress->Distance->value(), before + 0.05f);
    EXPECT_LT(progress->Distance->value(), 0.5f);
}

// The first minutes in a game whose levels folder holds only 1-1 to 1-3: what a player meets at
// a level that has no map (the shipped game has them all, so a broken install is the case).
class FirstMinutesWithFewMaps : public FewLevelMaps, public FirstMinutes {};

// FewLevelMaps is the first base of this fixture, so it is constructed before FirstMinutes starts
// the game.
TEST_F(FirstMinutesWithFewMaps, ALevelWithoutAMapIsComingSoonAndReachedAnywayReturnsToTheMainMenuWithAMessage) {
    ASSERT_TRUE(Tap("MainMenu/Play"));
    ASSERT_TRUE(Tap("Episodes/DerezIdude"));
    session.Step(0.5);
    const std::string tileName = "Levels/Level4";
    platform::GameObject* tile = engine.Find(tileName);
    ASSERT_NE(tile, nullptr);
    bool soonShown = false;
    for (platform::Transform* child : tile->transform().children())
        soonShown |= child->gameObject().name() == "ComingSoon" && child->gameObject().activeInHierarchy();
    EXPECT_TRUE(soonShown) << "level 1-4 has no map";
    EXPECT_EQ(Press(tileName, true), Controls::Result::Ignored) << "it cannot be chosen";

    // Reached all the same, as `--level 2-7` does.
    ExpectLogError("level 2-7 has no map yet");
    game::LevelShortcut* shortcut = nullptr;
    // Episode and level are set before OnInitialize is called by hand below. DontDestroyOnLoad
    // keeps the object alive through the scene changes that follow.
    engine.BuildBatch([&] {
        platform::GameObject& object = engine.CreateObject("LevelShortcut");
        shortcut = &object.AddComponent<game::LevelShortcut>();
        shortcut->episode = 2;
        shortcut->level = 7;
        engine.DontDestroyOnLoad(object);
    });
    shortcut->OnInitialize();
    game::NoticePopup* notice = game::NoticePopup::Find(engine);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(session.RunUntil([&] { return notice->gameObject().activeInHierarchy(); }, 10));
    EXPECT_EQ(engine.activeScene().name, "MenuScene");
    EXPECT_TRUE(Shown<game::MainMenuController>());
    EXPECT_FALSE(Shown<game::HudController>()) << "no HUD over the menu's backdrop";
    EXPECT_FALSE(Shown<game::LoadingScreenController>());
    // The main menu is on top of the menu stack even while the notice shows.
    EXPECT_EQ(game::MenuManager::Instance()->TopStack.Get(), engine.FindObjectOfType<game::MainMenuController>(true));
    EXPECT_NE(notice->message->text.find("2-7"), std::string::npos) << notice->message->text;
    // Another half second catches a late scene or menu change that would replace the main menu.
    session.Step(0.5);
    EXPECT_TRUE(Shown<game::MainMenuController>()) << "and it stays";

    ASSERT_TRUE(Tap("Notice/Ok"));
    EXPECT_FALSE(notice->gameObject().activeInHierarchy());
    EXPECT_TRUE(Tap("MainMenu/Play")) << "the player can go on";
}

}  // namespace
}  // namespace kippo::testing
