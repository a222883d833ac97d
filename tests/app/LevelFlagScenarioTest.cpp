/*
 * Plays whole headless runs with --level in a child process and judges them by what they leave
 * behind: the JSON trace, the state dump and stderr. LoadedScenes and TimeOfEvent reduce a trace
 * to the order of its scenes and the time of an event, which the tests then compare.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ChildProcess.hpp"
#include "support/FewLevelMaps.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

std::vector<std::string> LoadedScenes(const std::vector<json>& trace) {
    std::vector<std::string> scenes;
    for (const json& line : trace) {
        if (line["kind"] == "scene" && line["phase"] == "loaded") scenes.push_back(line["name"]);
    }
    return scenes;
}

// Gives the time of the first event of that name, or -1 when the trace has none.
double TimeOfEvent(const std::vector<json>& trace, const std::string& name) {
    for (const json& line : trace) {
        if (line["kind"] == "event" && line["name"] == name) return line["t"].get<double>();
    }
    return -1;
}

TEST(LevelFlagScenarioTest, LevelGoesStraightToTheLevelOnceTheGameHasStarted) {
    ScratchDir dir("level-flag");
    ChildResult run = RunProgram({"--headless", "--level", "1-2", "--until", "7", "--trace", "t.jsonl",
                                      "--dump-state", "s.json", "--data-dir", "d"}, {.workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto trace = ReadTrace(dir.path / "t.jsonl");
    EXPECT_EQ(LoadedScenes(trace), (std::vector<std::string>{"Start", "Splash", "MenuScene", "DerezIdude"}));
    double menuReady = TimeOfEvent(trace, "Initialize");
    double levelStart = TimeOfEvent(trace, "LevelStart");
    // Rules out the -1 of a missing event, which any real time would exceed in the next check.
    ASSERT_GT(menuReady, 0);
    EXPECT_GT(levelStart, menuReady) << "after the menu's loading sequence, through the GameManager's";
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const json& l) { return l["kind"] == "event" && l["name"] == "SceneLoading"; }),
              2);

    std::ifstream dump(dir.path / "s.json");
    json state = json::parse(dump);
    EXPECT_EQ(state["currentEpisode"], 1);
    // The flag's 1-2 shows as episode 1 but level 1: the level is counted from zero in the dump,
    // the episode is not.
    EXPECT_EQ(state["currentLevel"], 1);
    EXPECT_EQ(state["BallHurtLives"], 3);
    EXPECT_EQ(state["LevelType"], 0);
    EXPECT_EQ(state["clearedCheckPoints"], 0);
}

TEST(LevelFlagScenarioTest, ALevelWithoutAMapReturnsToTheMenu) {
    FewLevelMaps levels;
    ScratchDir dir("level-flag-nomap");
    ChildResult run =
        RunProgram({"--headless", "--level", "2-7", "--until", "6", "--trace", "t.jsonl", "--data-dir", "d"},
                   {.environment = {levels.Environment()}, .workDir = dir.path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto trace = ReadTrace(dir.path / "t.jsonl");
    // The level's scene still loads before the run turns back, so the menu appears twice, and the
    // run ends normally.
    EXPECT_EQ(LoadedScenes(trace),
              (std::vector<std::string>{"Start", "Splash", "MenuScene", "DerezIdude", "MenuScene"}));
    EXPECT_NE(run.err.find("level 2-7 has no map yet (" + levels.MapPath(2, 7) + "): back to the menu"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace kippo::testing
