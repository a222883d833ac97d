#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "EngineScriptTarget.hpp"
#include "content/GameContent.hpp"
#include "game/levels/LevelShortcut.hpp"
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "game/state/DataCentre.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/Script.hpp"
#include "support/EventProbe.hpp"
#include "support/SaveSandbox.hpp"

namespace kippo::testing {
namespace {

using game::DataCentre;
using game::EnumUtil;
constexpr double kFrame = 1.0 / 60.0;

// The whole game in this process, run frame by frame as `kipporoll --headless` runs it, with a
// player who taps on-screen controls once they are shown, or plays a script.
class Session {
public:
    Session() {
        content::RegisterGameContent(engine);
        engine.LoadSceneImmediately(0);
        while (!game::CurrentBus()) Frame();
        probe.emplace(std::vector<std::pair<EventProbe::Channel, std::string>>{
            {EnumUtil::LEVEL_EVENT, "LevelStart"},
            {EnumUtil::LEVEL_EVENT, "LevelComplete"},
            {EnumUtil::LEVEL_EVENT, "LevelFailed"},
            {EnumUtil::PLAYER_EVENT, "CollectedStar"}});
    }

    void Frame() {
        if (player) player->Apply(engine.time().unscaledTime + kFrame, target);
        engine.StepFrame(kFrame);
    }
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        double end = engine.time().unscaledTime + seconds;
        while (!done()) {
            if (engine.time().unscaledTime >= end) return false;
            Frame();
        }
        return true;
    }
    // Presses the control as soon as it takes the press, and lets go on the next frame.
    bool Tap(const std::string& control) {
        auto& controls = engine.Service<platform::Controls>();
        bool pressed = RunUntil([&] { return controls.Set(control, true) == platform::Controls::Result::Done; }, 10);
        Frame();
        controls.Set(control, false);
        Frame();
        return pressed;
    }
    // Plays a level's solution script, recorded from the level's start in a `--level` run.
    void Play(const std::string& file, double recordedLevelStart) {
        platform::ScriptParse parsed = platform::LoadScript(file);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        double shift = engine.time().unscaledTime - recordedLevelStart;
        std::vector<platform::ScriptAction> actions;
        for (platform::ScriptAction action : parsed.actions) {
            if (action.kind == platform::ScriptAction::Kind::Quit) continue;
            action.time += shift;
            actions.push_back(action);
        }
        player.emplace(std::move(actions));
    }
    int Heard(const std::string& name) const { return probe->Count(name); }

    platform::Engine engine;
    app::EngineScriptTarget target{engine};
    std::optional<platform::ScriptPlayer> player;
    std::optional<EventProbe> probe;
};

// When the level starts in a `--level 1-1` run, the start the solution scripts were made from.
double ShortcutLevelStart() {
    Session session;
    auto& keeper = session.engine.CreateObject("Shortcut");
    session.engine.DontDestroyOnLoad(keeper);
    keeper.AddComponent<game::LevelShortcut>();
    EXPECT_TRUE(session.RunUntil([&] { return session.Heard("LevelStart") > 0; }, 10));
    return session.engine.time().unscaledTime;
}

TEST(PlayFromTheMenuTest, TapsIntoLevelOnePlaysItTakesTheNextLevelAndFindsItOpenBackHome) {
    SaveSandbox save;
    double recordedStart = ShortcutLevelStart();
    save.Restart();
    Session game;  // a new player: level 1 plays its tutorial

    ASSERT_TRUE(game.Tap("MainMenu/Play"));
    ASSERT_TRUE(game.Tap("Episodes/DerezIdude"));
    ASSERT_TRUE(game.Tap("Levels/Level1"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Heard("LevelStart") == 1; }, 10));
    // The solution is frame-exact: start it on the same frame offset from the level's start.
    ASSERT_NEAR(std::fmod(game.engine.time().unscaledTime - recordedStart + 1e-6, kFrame), 0, 1e-5);
    game.Play(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution", recordedStart);
    ASSERT_TRUE(game.RunUntil([&] { return game.Heard("LevelComplete") == 1; }, 60));
    EXPECT_EQ(game.Heard("CollectedStar"), 8);
    EXPECT_EQ(game.Heard("LevelFailed"), 0);
    EXPECT_FALSE(DataCentre::IntroTutorial) << "the tutorial was played to its end";
    game.player.reset();

    ASSERT_TRUE(game.Tap("LevelComplete/Next"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Heard("LevelStart") == 2; }, 10));
    EXPECT_EQ(DataCentre::currentLevel, 1) << "the next level is level 2";
    ASSERT_TRUE(game.Tap("Hud/Pause"));
    ASSERT_TRUE(game.Tap("Pause/Home"));
    ASSERT_TRUE(game.RunUntil([&] { return game.engine.activeScene().name == "MenuScene"; }, 10));
    ASSERT_TRUE(game.Tap("MainMenu/Play"));
    ASSERT_TRUE(game.Tap("Episodes/DerezIdude"));
    game.RunUntil([] { return false; }, 2.5);  // the earned stars come in one by one

    auto lockShown = [&](int level) -> std::optional<bool> {
        for (auto* unlock : game.engine.FindObjectsOfType<game::ZoLevelUnlockMeta>()) {
            if (unlock->LevelID == level && unlock->LockObject) return unlock->LockObject->activeSelf();
        }
        return std::nullopt;
    };
    EXPECT_EQ(lockShown(1), false);
    EXPECT_EQ(lockShown(2), false) << "level 2 is open";
    EXPECT_EQ(lockShown(3), true) << "level 3 is still locked";
    int starsShown = -1;
    for (auto* earned : game.engine.FindObjectsOfType<game::ZoLevelSelectStarEarnMeta>()) {
        if (earned->LevelStarID != 1) continue;
        starsShown = 0;
        for (const auto& star : earned->stars) starsShown += star && star->activeSelf();
    }
    EXPECT_EQ(starsShown, 3) << "level 1 shows its three stars";
}

}  // namespace
}  // namespace kippo::testing
