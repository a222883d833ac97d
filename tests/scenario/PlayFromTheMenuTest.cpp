#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "GameSession.hpp"
#include "game/core/GameShape.hpp"
#include "game/menus/ZoLevelSelectStarEarnMeta.hpp"
#include "game/menus/ZoLevelUnlockMeta.hpp"
#include "game/state/DataCentre.hpp"
#include "game/state/PlayerPrefs.hpp"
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
    // A tap on a level-end menu's control, once what the level's end put over the menu (the
    // interstitial, the rate prompt) has been closed.
    bool TapPastPopups(const std::string& control) {
        bool tapped = session.RunUntil(
            [&] {
                // The closing credits after the last level are skipped as a player in a hurry would.
                if (session.Tap("Ad/Close") || session.Tap("RatePopup/Later") || session.Tap("Credits/Skip"))
                    return false;
                return session.Tap(control);
            },
            15);
        session.Frames(2);
        return tapped;
    }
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

// What a shipped map says of itself, read straight from its file: its kind and its stars.
struct MapFacts {
    std::string kind = "Normal";
    int totalStars = 0;
};
MapFacts ReadMapFacts(const ShippedLevel& level) {
    MapFacts facts;
    nlohmann::json map = nlohmann::json::parse(std::ifstream(level.map));
    for (const nlohmann::json& property : map.value("properties", nlohmann::json::array())) {
        if (property["name"] == "LevelKind") facts.kind = property["value"];
        if (property["name"] == "TotalStarsToCollect") facts.totalStars = property["value"];
    }
    return facts;
}

// The rating of a finished normal level, by whole numbers: all stars 3, half 2, a quarter 1.
int Rating(int collected, int total) {
    if (collected == total) return 3;
    if (2 * collected >= total) return 2;
    return 4 * collected >= total ? 1 : 0;
}

// The levels a player meets in an episode going from level 1 by "next": the shipped maps
// numbered 1, 2, 3... up to the first number without a map.
std::vector<ShippedLevel> LevelsInARow(int episode) {
    std::vector<ShippedLevel> row;
    for (const ShippedLevel& level : ShippedLevels()) {
        if (level.episode == episode && level.number == static_cast<int>(row.size()) + 1) row.push_back(level);
    }
    return row;
}

// A new player plays every episode from the menus: level 1 from the level page, each next level
// by the level-complete menu's NEXT, every one with its solution, home after the last. The save
// file must end with what the level session's rules give, reckoned here from the maps alone:
// an episode's levels open one past its last normal level played in a row (a time-attack or
// final level opens nothing), every level's best stars, and the coins of the run's running
// total, which every paying completion adds again whole.
TEST(PlayFromTheMenuTest, EveryEpisodeInOrderEndsWithTheProgressAndCoinsOfTheRules) {
    SaveSandbox save;
    double recordedStart = ShortcutLevelStart();
    save.Restart();
    Game game;

    std::array<int, game::GameShape::kEpisodeCount> unlocked{1, 1, 1};
    std::array<int, game::GameShape::kLevelCount> stars{};
    long long runningTotal = 0;
    long long coins = 100;
    std::vector<int> timedSlots;
    for (int episode = 1; episode <= game::GameShape::kEpisodeCount; ++episode) {
        std::vector<ShippedLevel> row = LevelsInARow(episode);
        if (row.empty()) continue;
        SCOPED_TRACE("episode " + std::to_string(episode));
        ASSERT_TRUE(game.Tap("MainMenu/Play"));
        // The carousel opens on the episode played last: on to this one's card.
        const std::string card = "Episodes/" + std::string(game::GameShape::kEpisodeNames[episode - 1]);
        for (int turns = 0; !game.session.TapWhenShown(card, 2.5); ++turns) {
            ASSERT_LT(turns, game::GameShape::kEpisodeCount) << card << " never came round";
            ASSERT_TRUE(game.Tap("Episodes/Next"));
        }
        ASSERT_TRUE(game.Tap("Levels/Level1"));
        for (const ShippedLevel& level : row) {
            SCOPED_TRACE(level.Name());
            int started = game.Heard("LevelStart");
            if (level.number > 1) ASSERT_TRUE(game.TapPastPopups("LevelComplete/Next"));
            ASSERT_TRUE(game.RunUntilHeard("LevelStart", started + 1, 10));
            int starsBefore = game.Heard("CollectedStar");
            int completed = game.Heard("LevelComplete");
            game.Play(level.solution.string(), recordedStart);
            ASSERT_TRUE(game.RunUntilHeard("LevelComplete", completed + 1, 150));
            game.session.StopPlaying();
            ASSERT_EQ(game.Heard("LevelFailed"), 0);
            game.session.Step(1);  // the star record and its save, and the menu with its ad

            MapFacts facts = ReadMapFacts(level);
            int collected = game.Heard("CollectedStar") - starsBefore;
            int rating = facts.kind == "Normal" ? Rating(collected, facts.totalStars) : 3;
            int slot = (episode - 1) * game::GameShape::kLevelsPerEpisode + level.number - 1;
            stars[static_cast<size_t>(slot)] = std::max(stars[static_cast<size_t>(slot)], rating);
            if (facts.kind == "Normal" && unlocked[static_cast<size_t>(episode - 1)] == level.number)
                ++unlocked[static_cast<size_t>(episode - 1)];
            if (facts.kind == "TimeAttack") {
                timedSlots.push_back(slot);
            } else {
                runningTotal += level.number * (rating + 100);
                coins += runningTotal;
            }
        }
        ASSERT_TRUE(game.TapPastPopups("LevelComplete/Home"));
        ASSERT_TRUE(game.session.RunUntil([&] { return game.engine.activeScene().name == "MenuScene"; }, 10));
    }
    game.session.End();

    game::PlayerPrefs::Table file = save.ReadTable();
    for (size_t e = 0; e < unlocked.size(); ++e)
        EXPECT_EQ(file.at("clearedLevels" + std::to_string(e)), game::PlayerPrefs::Value(unlocked[e])) << e;
    for (size_t slot = 0; slot < stars.size(); ++slot)
        EXPECT_EQ(file.at("StarEarned" + std::to_string(slot)), game::PlayerPrefs::Value(stars[slot])) << slot;
    EXPECT_EQ(file.at("Coins"), game::PlayerPrefs::Value(static_cast<int>(coins)));
    for (int slot : timedSlots) EXPECT_TRUE(file.count("TimeAttackBest" + std::to_string(slot))) << slot;
}

}  // namespace
}  // namespace kippo::testing
