#include <gtest/gtest.h>

#include "support/ProgramRun.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

// Every shipped level's solution script, replayed headless from a fresh save, must complete the
// level with every star, never fail, and pay and record as a completion does.
struct Solution {
    const char* level;      // as --level takes it
    const char* script;     // under assets/levels/
    int stars;              // the level's TotalStarsToCollect
    int starSlot;           // StarEarned index of the level
    int coinsEarned;        // 103 x level number, the first completion of a run
    friend void PrintTo(const Solution& s, std::ostream* os) { *os << s.level; }
};

class SolutionReplayTest : public ::testing::TestWithParam<Solution> {};

TEST_P(SolutionReplayTest, CompletesTheLevelWithEveryStar) {
    const Solution& s = GetParam();
    ScratchDir dir(std::string("solution-") + s.level);
    std::string script = std::string(KIPPO_ASSETS_DIR) + "/levels/" + s.script;
    ProgramRun run = ProgramRun::Run({"--headless", "--data-dir", "data", "--level", s.level, "--script", script,
                                      "--trace", "t.jsonl", "--dump-state", "state.json", "--until", "120"},
                                     dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;

    int stars = 0, failures = 0;
    bool completed = false;
    int starsBeforeCompletion = -1;
    for (const json& line : ProgramRun::ReadTrace(dir.path / "t.jsonl")) {
        if (line["kind"] != "event") continue;
        if (line["name"] == "CollectedStar") ++stars;
        if (line["name"] == "LevelFailed") ++failures;
        if (line["name"] == "LevelComplete" && !completed) {
            completed = true;
            starsBeforeCompletion = stars;
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(starsBeforeCompletion, s.stars) << "one CollectedStar per star before LevelComplete";
    EXPECT_EQ(failures, 0);

    json state = json::parse(std::ifstream(dir.path / "state.json"));
    EXPECT_EQ(state["StarEarned"][s.starSlot], 3);
    EXPECT_EQ(state["Coins"], 100 + s.coinsEarned);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SolutionReplayTest,
                         ::testing::Values(Solution{"1-1", "e1/l01.solution", 8, 0, 103},
                                           Solution{"1-2", "e1/l02.solution", 7, 1, 206},
                                           Solution{"1-3", "e1/l03.solution", 8, 2, 309}),
                         [](const auto& info) { return std::string("Level") + info.param.level[2]; });

TEST(SolutionReplayTest, TheFirstLevelUnlocksTheSecondAndSavesIt) {
    ScratchDir dir("solution-unlock");
    std::string script = std::string(KIPPO_ASSETS_DIR) + "/levels/e1/l01.solution";
    ProgramRun run = ProgramRun::Run(
        {"--headless", "--data-dir", "data", "--level", "1-1", "--script", script, "--dump-state", "state.json"},
        dir.path);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    json state = json::parse(std::ifstream(dir.path / "state.json"));
    EXPECT_EQ(state["UnlockLevels"][0], 2);
    // The save file itself holds it: a second run with no script reads it back.
    ProgramRun again = ProgramRun::Run({"--headless", "--data-dir", "data", "--until", "1", "--dump-state", "again.json"},
                                       dir.path);
    ASSERT_EQ(again.exitCode, 0) << again.errorOutput;
    json reloaded = json::parse(std::ifstream(dir.path / "again.json"));
    EXPECT_EQ(reloaded["UnlockLevels"][0], 2);
    EXPECT_EQ(reloaded["StarEarned"][0], 3);
    EXPECT_EQ(reloaded["Coins"], 203);
}

}  // namespace
}  // namespace kippo::testing
