#include <gtest/gtest.h>

#include <fstream>

#include "support/ChildProcess.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

struct Played {
    std::vector<json> trace;
    bool Has(const std::string& kind, const std::string& key, const std::string& value, double after = 0) const {
        for (const json& line : trace) {
            if (line["t"].get<double>() >= after && line["kind"] == kind && line.value(key, "") == value) return true;
        }
        return false;
    }
};

Played Play(const std::string& name, const std::string& level, const std::string& script) {
    ScratchDir dir(name);
    std::ofstream(dir.path / "s.txt") << script;
    ChildResult run =
        RunProgram({"--headless", "--level", level, "--script", "s.txt", "--data-dir", "data", "--trace", "t.jsonl"},
                   {.workDir = dir.path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return {ReadTrace(dir.path / "t.jsonl")};
}

// A player who leaves the window (or whose device sends the game away) mid-level comes back to
// the pause menu, and the session still saves on the focus change as it always did. Level 1-2:
// the first level's tutorial keeps the pause button dead, as it should.
TEST(FocusPauseScenarioTest, LeavingTheGameMidLevelPausesItAndOpensThePauseMenu) {
    struct Case {
        const char* why;
        const char* action;
    } const cases[] = {{"the window loses focus", "focus lost"}, {"the app is paused", "app pause"}};
    for (const Case& c : cases) {
        Played run = Play("focus-pause", "1-2", std::string("8 ") + c.action + "\n10 quit\n");
        EXPECT_TRUE(run.Has("event", "name", "LevelPaused", 7.9)) << c.why;
        EXPECT_TRUE(run.Has("menu", "name", "Pause", 7.9)) << c.why;
        bool savedThen = false;
        for (const json& line : run.trace) {
            double t = line["t"].get<double>();
            if (line["kind"] == "save" && t > 7.9 && t < 8.0) savedThen = true;
        }
        EXPECT_TRUE(savedThen) << c.why << ": the focus change still saves";
    }
}

// Alt-tabbing away again from the pause menu, or away from the main menu, pauses nothing more.
TEST(FocusPauseScenarioTest, LeavingAgainFromThePauseMenuOrTheMainMenuPausesNothing) {
    Played run = Play("focus-twice", "1-2", "3.9 focus lost\n8 focus lost\n8.5 focus gained\n9 focus lost\n10 quit\n");
    int pauses = 0;
    for (const json& line : run.trace) pauses += line["kind"] == "event" && line["name"] == "LevelPaused";
    EXPECT_EQ(pauses, 1);
}

}  // namespace
}  // namespace kippo::testing
