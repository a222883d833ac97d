#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/input/Script.hpp"
#include "support/ChildProcess.hpp"
#include "support/ShippedLevels.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;
using platform::ScriptAction;

// The final level's solution beats the Donut King; what follows its win is played on: nothing
// (the credits turn their four pages of 4 s, then the level-complete menu comes), the skip
// button, or the back key, each 3 s after the win, while the first page is up (the credits come
// about half a second after the win, as any level-end menu).
TEST(GameEndScenario, BeatingTheKingShowsTheCreditsBeforeTheLevelCompleteMenu) {
    struct Case {
        const char* why;
        const char* afterWin;  // the script line 3 s after the win, or none
        double creditsFor;     // seconds the credits stay up
    };
    const Case cases[] = {
        {"left to run", nullptr, 16}, {"skipped", "tap Credits/Skip", 2.6}, {"backed out", "back down", 2.6}};
    const ShippedLevel final{3, 20, std::string(KIPPO_ASSETS_DIR) + "/levels/e3/l20.tmj",
                             std::string(KIPPO_ASSETS_DIR) + "/levels/e3/l20.solution"};
    platform::ScriptParse solution = platform::LoadScript(final.solution.string());
    ASSERT_TRUE(solution.ok()) << solution.error;
    // The solution quits 3 s after the win.
    double quitAt = solution.actions.back().time;
    ASSERT_EQ(solution.actions.back().kind, ScriptAction::Kind::Quit);

    for (const Case& c : cases) {
        ScratchDir dir("game-end");
        {
            std::ofstream script(dir.path / "play.solution");
            for (const ScriptAction& action : SolutionInput(final.solution))
                script << FormatScriptAction(action) << "\n";
            if (c.afterWin) script << quitAt << " " << c.afterWin << "\n";
            script << quitAt + 20 << " quit\n";
        }
        ChildResult run = RunProgram({"--headless", "--data-dir", "data", "--level", final.Flag(), "--script",
                                      "play.solution", "--trace", "t.jsonl", "--until", kSolutionRunCap},
                                     {.workDir = dir.path});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        double won = -1, credits = -1, complete = -1;
        int hits = 0;
        for (const json& line : ReadTrace(dir.path / "t.jsonl")) {
            double t = line["t"];
            if (line["kind"] == "event" && line["name"] == "BigBossHurt") ++hits;
            if (line["kind"] == "event" && line["name"] == "LevelComplete" && won < 0) won = t;
            if (line["kind"] != "menu" || line["action"] != "activate") continue;
            if (line["name"] == "Credits" && credits < 0) credits = t;
            if (line["name"] == "LevelComplete" && complete < 0) complete = t;
        }
        ASSERT_GT(won, 0) << c.why << ": the king was not beaten";
        EXPECT_EQ(hits, 10) << c.why;
        EXPECT_GT(credits, won) << c.why;
        EXPECT_LT(credits - won, 1) << c.why << ": the credits come as the level-end menu would";
        EXPECT_NEAR(complete - credits, c.creditsFor, 0.2) << c.why << ": then the level-complete menu";
    }
}

}  // namespace
}  // namespace kippo::testing
