#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

// A player who passes a lever and waits until its crumbling stone has gone backs up through the
// lever and passes it again: tests/scenario/relay/e<E>-l<NN>.script. The lever must lay the stone
// afresh, so the level is finished without a fall. A map that leaves such a player stranded, or a
// lever that no longer lays the stone twice, shows here.
class LeverRelayReplayTest : public ::testing::TestWithParam<LevelScriptRun> {};

TEST_P(LeverRelayReplayTest, BackingUpThroughTheLeverLaysTheStoneAgain) {
    const LevelScriptRun& r = GetParam();
    ScratchDir dir("relay-" + r.Name());
    ChildResult run = RunProgram({"--headless", "--data-dir", "data", "--level", r.level, "--script", r.script.string(),
                                  "--trace", "t.jsonl", "--until", kSolutionRunCap},
                                 {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int failures = 0, completions = 0;
    for (const json& line : ReadTrace(dir.path / "t.jsonl")) {
        if (line["kind"] != "event") continue;
        if (line["name"] == "LevelFailed") ++failures;
        if (line["name"] == "LevelComplete") ++completions;
    }
    EXPECT_EQ(failures, 0) << "the ball fell where the lever should have laid the stone again";
    EXPECT_GE(completions, 1) << "the level was not finished";
}

INSTANTIATE_TEST_SUITE_P(Levels, LeverRelayReplayTest, ::testing::ValuesIn(LevelScriptRuns("relay")),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace kippo::testing
