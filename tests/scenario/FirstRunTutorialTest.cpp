#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ChildProcess.hpp"

namespace kippo::testing {
namespace {

using nlohmann::json;

std::string Asset(const char* path) {
    return std::string(KIPPO_ASSETS_DIR) + "/levels/" + path;
}

int Count(const std::vector<json>& trace, const char* name) {
    int n = 0;
    for (const json& line : trace) n += line["kind"] == "event" && line["name"] == name;
    return n;
}

// A new player's first game, from a fresh data folder: level 1-1 teaches switching to Dodido,
// its power and the way back, then the next level pauses like any other.
TEST(FirstRunTutorial, LevelOneTeachesSwitchingAndThePauseButtonWorksAfterwards) {
    ScratchDir dir("first-run");
    ChildResult first = RunProgram({"--headless", "--data-dir", "data", "--level", "1-1", "--script",
                                        Asset("e1/l01.solution"), "--trace", "t.jsonl"}, {.workDir = dir.path});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<int> prompts;
    std::vector<std::string> lesson;  // prompts, switches and the power, in order
    std::vector<std::string> start;   // the HUD shown, the level started, the tutorial armed
    for (const json& line : ReadTrace(dir.path / "t.jsonl")) {
        if (start.size() < 3) {
            if (line["kind"] == "menu" && line["name"] == "Hud" && line["action"] == "activate") start.push_back("Hud");
            if (line["kind"] == "event" && line["name"] == "LevelStart") start.push_back("LevelStart");
            if (line["kind"] == "tutorial" && line["step"] == 0) start.push_back("tutorial");
        }
        if (line["kind"] == "tutorial") {
            int text = line["text"];
            if (text >= 0 && (prompts.empty() || prompts.back() != text)) {
                prompts.push_back(text);
                lesson.push_back("prompt " + std::to_string(text));
            }
        }
        if (line["kind"] == "event" && (line["name"] == "SwitchBall" || line["name"] == "SpecialPower"))
            lesson.push_back(line["name"]);
    }
    // The HUD with its ball row is up before the level starts, and the tutorial hears the start.
    EXPECT_EQ(start, (std::vector<std::string>{"Hud", "LevelStart", "tutorial"}));
    EXPECT_EQ(prompts, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(lesson, (std::vector<std::string>{"prompt 3", "SwitchBall", "prompt 4", "SpecialPower", "prompt 5",
                                                "SwitchBall", "prompt 6", "prompt 7"}));

    // The save file says the lesson is done: a new start reads it back.
    ChildResult again = RunProgram({"--headless", "--data-dir", "data", "--until", "1", "--dump-state", "state.json"}, {.workDir = dir.path});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(json::parse(std::ifstream(dir.path / "state.json"))["IntroTutorial"], false);

    std::ofstream(dir.path / "pause.script") << "8 tap Hud/Pause\n10 quit\n";
    ChildResult next = RunProgram(
        {"--headless", "--data-dir", "data", "--level", "1-2", "--script", "pause.script", "--trace", "p.jsonl"}, {.workDir = dir.path});
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Count(ReadTrace(dir.path / "p.jsonl"), "LevelPaused"), 1);
}

// On a fresh save the pause button is off only where a tutorial waits: in 1-1, not in 1-2.
TEST(FirstRunTutorial, OnAFreshSaveOnlyTheTutorialLevelRefusesThePause) {
    const struct {
        const char* level;
        int paused;
    } rows[] = {{"1-1", 0}, {"1-2", 1}};
    for (const auto& row : rows) {
        ScratchDir dir(std::string("fresh-pause-") + row.level);
        std::ofstream(dir.path / "pause.script") << "8 tap Hud/Pause\n10 quit\n";
        ChildResult run = RunProgram({"--headless", "--data-dir", "data", "--level", row.level, "--script",
                                          "pause.script", "--trace", "p.jsonl"}, {.workDir = dir.path});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Count(ReadTrace(dir.path / "p.jsonl"), "LevelPaused"), row.paused) << row.level;
    }
}

}  // namespace
}  // namespace kippo::testing
