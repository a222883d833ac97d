#include <gtest/gtest.h>

#include <filesystem>

#include "content/levels/LevelMapLoader.hpp"
#include "game/core/GameShape.hpp"
#include "support/ChildProcess.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

// Every shipped level, found by its map, has a solution script that, replayed headless from a
// fresh save, completes it with every star of its map, never fails, logs no error, and pays and
// records as a completion does: a time-attack level pays nothing and records a best time.
class SolutionReplayTest : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(SolutionReplayTest, CompletesTheLevelWithEveryStar) {
    const ShippedLevel& level = GetParam();
    ASSERT_TRUE(std::filesystem::exists(level.solution))
        << level.map << " has no solution script: record one with tools/level_pilot";
    content::LevelMapLoad map = content::LevelMapLoader::LoadFile(level.map);
    ASSERT_TRUE(map.ok()) << map.errors.front().ToString();
    const int stars = map.map->totalStarsToCollect;
    const bool timed = map.map->kind == content::LevelKind::TimeAttack;
    if (!timed) ASSERT_GT(stars, 0) << level.map << " holds no stars to collect";

    ScratchDir dir("solution-" + level.Name());
    ChildResult run =
        RunProgram({"--headless", "--data-dir", "data", "--level", level.Flag(), "--script", level.solution.string(),
                    "--trace", "t.jsonl", "--dump-state", "state.json", "--until", kSolutionRunCap},
                   {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    int collected = 0, failures = 0;
    bool completed = false;
    int starsBeforeCompletion = -1;
    for (const json& line : ReadTrace(dir.path / "t.jsonl")) {
        if (line["kind"] == "log") EXPECT_NE(line["level"], "error") << line["text"];
        if (line["kind"] != "event") continue;
        if (line["name"] == "CollectedStar") ++collected;
        if (line["name"] == "LevelFailed") ++failures;
        if (line["name"] == "LevelComplete" && !completed) {
            completed = true;
            starsBeforeCompletion = collected;
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(starsBeforeCompletion, stars) << "one CollectedStar per star of the map before LevelComplete";
    EXPECT_EQ(failures, 0);

    // The first completion of a run pays the award on top of the 100 coins a new player has.
    json state = json::parse(std::ifstream(dir.path / "state.json"));
    const int slot = game::GameShape::StarSlot(level.episode, level.number);
    EXPECT_EQ(state["StarEarned"][slot], 3);
    EXPECT_EQ(state["Coins"], 100 + (timed ? 0 : game::GameShape::CoinAward(level.number, 3)));
    if (timed) EXPECT_GT(state["TimeAttackBest"][slot], 0) << "the finish against the clock is the first best time";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SolutionReplayTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) { return info.param.Name(); });

TEST(SolutionReplayTest, EveryLevelIsFoundAndNamedApart) {
    std::vector<ShippedLevel> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front().Name(), "E1L01");
    EXPECT_EQ(levels.front().Flag(), "1-1");
    // Level 10 of episode 1 and level 1 of episode 2 must not share a test name.
    EXPECT_NE((ShippedLevel{1, 10, {}, {}}).Name(), (ShippedLevel{2, 1, {}, {}}).Name());
    EXPECT_EQ((ShippedLevel{1, 10, {}, {}}).Name(), "E1L10");
}

TEST(SolutionReplayTest, TheFirstLevelUnlocksTheSecondAndSavesIt) {
    ScratchDir dir("solution-unlock");
    std::string script = std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution";
    ChildResult run = RunProgram(
        {"--headless", "--data-dir", "data", "--level", "1-1", "--script", script, "--dump-state", "state.json"},
        {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json state = json::parse(std::ifstream(dir.path / "state.json"));
    EXPECT_EQ(state["UnlockLevels"][0], 2);
    // The save file itself holds it: a second run with no script reads it back.
    ChildResult again = RunProgram({"--headless", "--data-dir", "data", "--until", "1", "--dump-state", "again.json"},
                                   {.workDir = dir.path});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json reloaded = json::parse(std::ifstream(dir.path / "again.json"));
    EXPECT_EQ(reloaded["UnlockLevels"][0], 2);
    EXPECT_EQ(reloaded["StarEarned"][0], 3);
    EXPECT_EQ(reloaded["Coins"], 203);
}

}  // namespace
}  // namespace kippo::testing
