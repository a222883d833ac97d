/*
 * Drives the HUD's buttons, keys and labels in a staged level and checks which events come out, in
 * what order, and when the controls stay silent. A table supplies a setup step and an act for each
 * row; one parameterised test runs them on a fresh stage, empties the probe between the two, and
 * compares what the act alone raised. The remaining tests cover key bindings, the timing of the
 * level-complete menu, the lives label and the balance of event subscriptions. DataCentre is
 * shared by the whole process, so flags must be set after the stage is built.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/balls/IntroTutorial.hpp"
#include "game/menus/HudController.hpp"
#include "platform/input/InputBindings.hpp"
#include "support/EventProbe.hpp"
#include "support/LevelMenuStage.hpp"
#include "support/RowName.hpp"

namespace kippo::game {
namespace {

using Events = std::vector<std::string>;
using testing::EventProbe;
using testing::LevelMenuStage;

constexpr EnumUtil::EventTye kInput = EnumUtil::INPUT_EVENT;
constexpr EnumUtil::EventTye kLevel = EnumUtil::LEVEL_EVENT;

struct HudStage : LevelMenuStage {
    HudStage() {
        // Must come before StartPlaying, so that play begins with the tutorial flag down whatever
        // an earlier test left in it.
        DataCentre::IntroTutorial = false;
        StartPlaying();
    }
    // Members are built before the constructor body runs, so the probe is already listening during
    // StartPlaying; a test that cares only about later events has to clear it.
    EventProbe probe{{{kInput, "LeftPressed"},
                      {kInput, "LeftReleased"},
                      {kInput, "RightPressed"},
                      {kInput, "RightReleased"},
                      {kInput, "Jump"},
                      {kLevel, "LevelPaused"}}};
};

struct GatingRow {
    const char* what;
    bool tutorial;
    // May be empty, in which case the act runs on the stage just as StartPlaying left it.
    std::function<void(HudStage&)> before;
    std::function<void(HudStage&)> act;
    Events heard;  // by the act
};

// Google Test finds this by argument lookup and prints the row's sentence in a failure instead of
// its raw bytes.
void PrintTo(const GatingRow& row, std::ostream* out) {
    *out << row.what;
}

void Level(HudStage& s, const char* name) {
    s.Trigger(kLevel, name);
}

const GatingRow kGating[] = {
    {"the pause button pauses while playing",
     false,
     nullptr,
     [](HudStage& s) { s.Click("Hud/Pause"); },
     {"LevelPaused"}},
    {"the pause button is dead during a cinematic",
     false,
     [](HudStage& s) { s.Trigger(EnumUtil::GAME_EVENT, "CameraCinematic"); },
     [](HudStage& s) { s.Click("Hud/Pause"); },
     {}},
    {"the pause button is dead after the level ended",
     false,
     [](HudStage& s) { Level(s, "LevelComplete"); },
     [](HudStage& s) { s.Click("Hud/Pause"); },
     {}},
    {"the pause button is dead while the tutorial runs", true, nullptr, [](HudStage& s) { s.Click("Hud/Pause"); }, {}},
    {"with the flag set but no tutorial in the level the pause button pauses",
     false,
     [](HudStage&) { DataCentre::IntroTutorial = true; },
     [](HudStage& s) { s.Click("Hud/Pause"); },
     {"LevelPaused"}},
    {"steering and jump are dead during a cinematic",
     false,
     [](HudStage& s) { s.Trigger(EnumUtil::GAME_EVENT, "CameraCinematic"); },
     [](HudStage& s) {
         s.Click("Hud/Left");
         s.Click("Hud/Jump");
     },
     {}},
    {"the tutorial steers through a cinematic and a pause",
     true,
     [](HudStage& s) {
         s.Trigger(EnumUtil::GAME_EVENT, "CameraCinematic");
         Level(s, "LevelPaused");
     },
     [](HudStage& s) {
         // A click is a press and a release. Steering reports both and jump reports once, so these
         // two clicks make three events.
         s.Click("Hud/Right");
         s.Click("Hud/Jump");
     },
     {"RightPressed", "RightReleased", "Jump"}},
    {"a release while the controls are dead is lost",
     false,
     nullptr,
     [](HudStage& s) {
         // The press lands while the controls are live and is heard. The pause then kills them, so
         // the release leaves no RightReleased behind.
         s.Press("Hud/Right");
         Level(s, "LevelPaused");
         s.Press("Hud/Right", false);
     },
     {"RightPressed", "LevelPaused"}},
    {"the end of a cinematic re-arms the controls",
     false,
     [](HudStage& s) {
         s.Trigger(EnumUtil::GAME_EVENT, "CameraCinematic");
         Level(s, "LevelResume");
     },
     [](HudStage& s) { s.Click("Hud/Jump"); },
     {"Jump"}},
    {"a new ball hears the steering held down, once the controls are live",
     false,
     [](HudStage& s) {
         // Held and never released. Its own LeftPressed is dropped when the probe is cleared
         // before the act.
         s.Press("Hud/Left");
         s.Trigger(EnumUtil::GAME_EVENT, "CameraCinematic");
     },
     [](HudStage& s) {
         // Nothing is pressed in this act, so both expected LeftPressed events are the HUD
         // repeating the held button. A frame runs after each event to give per-frame work its
         // turn.
         s.Trigger(kInput, "SwitchBall");
         s.game.session.Frames(1);
         Level(s, "LevelResume");
         s.game.session.Frames(1);
         Level(s, "LevelRevive");
         s.game.session.Frames(1);
     },
     {"LeftPressed", "LeftPressed"}},
    {"a resume after a pause does not re-arm by itself",
     false,
     [](HudStage& s) {
         // Unlike the row where LevelResume ends a cinematic, here it leaves the controls dead.
         Level(s, "LevelPaused");
         Level(s, "LevelResume");
     },
     [](HudStage& s) { s.Click("Hud/Left"); },
     {}},
};

class HudGating : public ::testing::TestWithParam<GatingRow> {};

TEST_P(HudGating, ControlsRaiseTheirEventsOnlyWhenLive) {
    const GatingRow& row = GetParam();
    HudStage s;
    // Set after the stage exists, because the HudStage constructor clears the flag.
    DataCentre::IntroTutorial = row.tutorial;
    // The tutorial mode needs a level whose tutorial is armed.
    if (row.tutorial) s.game.engine.CreateObject("Tutorial").AddComponent<IntroTutorial>();
    if (row.before) row.before(s);
    // Drops whatever the setup raised, so the comparison covers the act alone.
    s.probe.heard.clear();
    row.act(s);
    EXPECT_EQ(s.probe.heard, row.heard);
}

INSTANTIATE_TEST_SUITE_P(Rows, HudGating, ::testing::ValuesIn(kGating),
                         [](const ::testing::TestParamInfo<GatingRow>& info) { return testing::RowName(info.param.what); });

TEST(HudController, KeysPressTheHudButtonsThroughTheBindingTable) {
    HudStage s;
    auto& keys = s.game.engine.Service<platform::InputBindings>();
    keys.KeyDown(SDLK_d);
    keys.KeyUp(SDLK_d);
    keys.KeyDown(SDLK_SPACE);
    // Space already holds the jump, so the pad button adds no second event; the two releases that
    // follow add none either.
    keys.PadButtonDown(SDL_CONTROLLER_BUTTON_A);
    keys.KeyUp(SDLK_SPACE);
    keys.PadButtonUp(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(s.probe.heard, (Events{"RightPressed", "RightReleased", "Jump"})) << "one jump while either holds it";
}

TEST(HudController, TheLevelCompleteMenuOpensHalfASecondAfterTheLevelEnds) {
    HudStage s;
    // Pins the delay that the sum below relies on, so a changed setting fails here and not as a
    // puzzling time.
    ASSERT_FLOAT_EQ(s.manager->SwitchMenuDelay, 0.1f);
    s.Trigger(kLevel, "LevelComplete");
    double start = s.session().GameTime();
    ASSERT_TRUE(s.session().RunUntil([&] { return s.Shown(s.complete); }, 2));
    // Half a second in total, allowed to miss by one and a half frames, or 25 ms.
    EXPECT_NEAR(s.session().GameTime() - start, 0.4 + 0.1, 1.5 / 60) << "0.4 s, then the menu switch delay";
    EXPECT_FALSE(s.Shown(s.hud));
    EXPECT_EQ(s.manager->TopStack.Get(), s.complete);
}

TEST(HudController, TheLivesLabelFollowsTheHitsLeftEveryFrame) {
    HudStage s;
    for (int lives : {3, 1, 0}) {
        DataCentre::BallHurtLives = lives;
        s.session().Frames(1);
        EXPECT_EQ(s.hud->LifesLeft->text, std::to_string(lives));
    }
}

TEST(HudController, EveryEnableRemovesItsOwnSubscriptions) {
    HudStage s;
    EventManager& bus = s.game.bus();
    int before = bus.TotalListenerCount();
    // Calls the menu directly, without the manager, so the count changes by this menu's listeners
    // alone: 8 + 4 + 15 = 27 fewer.
    s.hud->Deactivate();
    // Its own eight, and those of the ball row inside it: four, and three for each of five panels.
    EXPECT_EQ(bus.TotalListenerCount(), before - 8 - (4 + 5 * 3));
    s.hud->Activate();
    // Exact equality catches both a subscription lost on the way back and one added twice.
    EXPECT_EQ(bus.TotalListenerCount(), before);
}

}  // namespace
}  // namespace kippo::game
