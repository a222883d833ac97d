#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "GameSession.hpp"
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "game/state/DataCentre.hpp"
#include "support/EventProbe.hpp"
#include "support/SaveSandbox.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using app::GameSession;
using game::DataCentre;
using game::EnumUtil;

// The whole game in this process, as `kipporoll --headless` runs it, with a player who taps
// on-screen controls once they are shown, or plays a script; it hears the level's events from
// the first frame on.
class Game {
public:
    explicit Game(std::optional<GameSession::Level> level = std::nullopt) {
        session.StartGame(level);
        probe.emplace(std::vector<std::pair<EventProbe::Channel, std::string>>{
            {EnumUtil::LEVEL_EVENT, "LevelStart"},
            {EnumUtil::LEVEL_EVENT, "LevelComplete"},
            {EnumUtil::LEVEL_EVENT, "LevelFailed"},
            {EnumUtil::PLAYER_EVENT, "CollectedStar"}});
    }

    bool Tap(const std::string& control) { return session.TapWhenShown(control); }
    bool RunUntilHeard(const std::string& name, int times, double seconds) {
        return session.RunUntil([&] { return Heard(name) == times; }, seconds);
    }
    // Plays a level's solution script, recorded from the level's start in a `--level` run.
    void Play(const std::string& file, double recordedLevelStart) {
        session.Play(SolutionInput(file, session.Now() - recordedLevelStart));
    }
    int Heard(const std::string& name) const { return probe->Count(name); }

    GameSession session;
    platform::Engine& engine = session.engine();
    std::optional<EventProbe> probe;  // made once the game's event names are registered
};

// When the level starts in a `--level 1-1` run, the start the solution scripts were made from.
double ShortcutLevelStart() {
    Game game(GameSession::Level{1, 1});
    EXPECT_TRUE(game.RunUntilHeard("LevelStart", 1, 10));
    return game.session.Now();
}

TEST(PlayFromTheMenuTest, TapsIntoLevelOnePlaysItTakesTheNextLevelAndFindsItOpenBackHome) {
    SaveSandbox save;
    double recordedStart = ShortcutLevelStart();
    save.Restart();
    Game game;  // a new player: level 1 plays its tutorial

    ASSERT_TRUE(game.Tap("MainMenu/Play"));
    ASSERT_TRUE(game.Tap("Episodes/DerezIdude"));
    ASSERT_TRUE(game.Tap("Levels/Level1"));
    ASSERT_TRUE(game.RunUntilHeard("LevelStart", 1, 10));
    // The solution is frame-exact: start it on the same frame offset from the level's start.
    ASSERT_NEAR(std::fmod(game.session.Now() - recordedStart + 1e-6, GameSession::kFrame), 0, 1e-5);
    game.Play(std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution", recordedStart);
    ASSERT_TRUE(game.RunUntilHeard("LevelComplete", 1, 60));
    EXPECT_EQ(game.Heard("CollectedStar"), 8);
    EXPECT_EQ(game.Heard("LevelFailed"), 0);
    EXPECT_FALSE(DataCentre::IntroTutorial) << "the tutorial was played to its end";
    game.session.StopPlaying();

    ASSERT_TRUE(game.Tap("LevelComplete/Next"));
    ASSERT_TRUE(game.RunUntilHeard("LevelStart", 2, 10));
    EXPECT_EQ(DataCentre::currentLevel, 1) << "the next level is level 2";
    ASSERT_TRUE(game.Tap("Hud/Pause"));
    ASSERT_TRUE(game.Tap("Pause/Home"));
    ASSERT_TRUE(game.session.RunUntil([&] { return game.engine.activeScene().name == "MenuScene"; }, 10));
    ASSERT_TRUE(game.Tap("MainMenu/Play"));
    ASSERT_TRUE(game.Tap("Episodes/DerezIdude"));
    game.session.Step(2.5);  // the earned stars come in one by one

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
