#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

// A player's run with a fall after a checkpoint: tests/scenario/revive/e<E>-l<NN>.script, recorded
// with the level pilot's revive step. Levels whose stretch after a checkpoint rests on something a
// fall can use up (a ridden cart, a cut rope, a pulled lever) keep one, so a map change that
// strands a revived ball shows here.
class ReviveReplayTest : public ::testing::TestWithParam<LevelScriptRun> {};

TEST_P(ReviveReplayTest, FinishesTheLevelAfterOneFallAndTheFreeRevive) {
    const LevelScriptRun& r = GetParam();
    ScratchDir dir("revive-" + r.Name());
    ChildResult run = RunProgram({"--headless", "--data-dir", "data", "--level", r.level, "--script", r.script.string(),
                                  "--trace", "t.jsonl", "--until", kSolutionRunCap},
                                 {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int failures = 0, revives = 0, completions = 0;
    for (const json& line : ReadTrace(dir.path / "t.jsonl")) {
        if (line["kind"] != "event") continue;
        if (line["name"] == "LevelFailed") ++failures;
        if (line["name"] == "LevelRevive") ++revives;
        if (line["name"] == "LevelComplete" && failures == 1 && revives == 1) ++completions;
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(completions, 1) << "the level was not finished after the revive";
}

INSTANTIATE_TEST_SUITE_P(Levels, ReviveReplayTest, ::testing::ValuesIn(LevelScriptRuns("revive")),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace kippo::testing
