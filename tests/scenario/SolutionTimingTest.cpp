#include <gtest/gtest.h>

#include "support/ChildProcess.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;
using platform::ScriptAction;

// No shipped level may need frame-perfect input: each solution, with every action after the
// first press of "right" moved three frames (50 ms) earlier or later, must still finish its
// level without a fall. The first press stays, as the controls are dead under the loading
// screen until that frame; a player holds right as the level appears.
struct Timing {
    ShippedLevel level;
    int frames;  // how far every action but the first press moves
    std::string Name() const { return level.Name() + (frames < 0 ? "Early" : "Late"); }
    friend void PrintTo(const Timing& t, std::ostream* os) { *os << t.Name(); }
};

std::vector<Timing> EveryShippedSolutionBothWays() {
    std::vector<Timing> cases;
    for (const ShippedLevel& level : ShippedLevels())
        if (std::filesystem::exists(level.solution))
            for (int frames : {-3, 3}) cases.push_back({level, frames});
    return cases;
}

// The solution's script with its actions after the first press of "right" moved.
std::string Shifted(const std::filesystem::path& solution, double shift) {
    platform::ScriptParse parsed = platform::LoadScript(solution.string());
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::string text;
    bool started = false;
    for (ScriptAction action : parsed.actions) {
        if (started) action.time += shift;
        started = started || (action.kind == ScriptAction::Kind::Press && action.arg == "Hud/Right");
        text += FormatScriptAction(action) + "\n";
    }
    return text;
}

class SolutionTimingTest : public ::testing::TestWithParam<Timing> {};

TEST_P(SolutionTimingTest, FinishesWithEveryActionThreeFramesOff) {
    const Timing& t = GetParam();
    ScratchDir dir("timing-" + t.Name());
    std::ofstream(dir.path / "shifted.solution") << Shifted(t.level.solution, t.frames / 60.0);
    ChildResult run = RunProgram({"--headless", "--data-dir", "data", "--level", t.level.Flag(), "--script",
                                  "shifted.solution", "--trace", "t.jsonl", "--until", kSolutionRunCap},
                                 {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int completions = 0, failures = 0;
    for (const json& line : ReadTrace(dir.path / "t.jsonl")) {
        if (line["kind"] != "event") continue;
        if (line["name"] == "LevelComplete") ++completions;
        if (line["name"] == "LevelFailed") ++failures;
    }
    EXPECT_GT(completions, 0) << "the level was not finished";
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SolutionTimingTest, ::testing::ValuesIn(EveryShippedSolutionBothWays()),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace kippo::testing
