#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/Script.hpp"

namespace kippo::testing {

// The `--until` cap of a solution's replay, in seconds of game time. Only a cap: a solution ends
// with its quit. The final level's fight with the king runs well past two minutes.
inline constexpr const char* kSolutionRunCap = "240";

// A level map the game ships, found by its file name `e<episode>/l<nn>.tmj`, and the solution
// script beside it (which may be missing: the replay test says so).
struct ShippedLevel {
    int episode = 0;
    int number = 0;
    std::filesystem::path map;
    std::filesystem::path solution;

    // "1-10", as `--level` takes it.
    std::string Flag() const { return std::to_string(episode) + "-" + std::to_string(number); }
    // "E1L10": a test name that no other level shares.
    std::string Name() const {
        char name[16];
        std::snprintf(name, sizeof name, "E%dL%02d", episode, number);
        return name;
    }
    friend void PrintTo(const ShippedLevel& level, std::ostream* os) { *os << level.Name(); }
};

// Every assets/levels/e*/l*.tmj, in episode and level order.
inline std::vector<ShippedLevel> ShippedLevels() {
    namespace fs = std::filesystem;
    std::vector<ShippedLevel> levels;
    for (const fs::directory_entry& folder : fs::directory_iterator(fs::path(KIPPO_ASSETS_DIR) / "levels")) {
        int episode = 0;
        char rest = 0;
        if (!folder.is_directory() || std::sscanf(folder.path().filename().c_str(), "e%d%c", &episode, &rest) != 1)
            continue;
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
            int number = 0;
            if (file.path().extension() != ".tmj" ||
                std::sscanf(file.path().stem().c_str(), "l%d%c", &number, &rest) != 1)
                continue;
            fs::path solution = file.path();
            solution.replace_extension(".solution");
            levels.push_back({episode, number, file.path(), solution});
        }
    }
    std::sort(levels.begin(), levels.end(), [](const ShippedLevel& a, const ShippedLevel& b) {
        return a.episode != b.episode ? a.episode < b.episode : a.number < b.number;
    });
    return levels;
}

// A player's run of one level kept as a script under tests/scenario/<folder>/, named
// e<E>-l<NN>[-anything].script after the level it plays.
struct LevelScriptRun {
    std::filesystem::path script;
    std::string level;  // "1-13", as `--level` takes it
    // The script's name as a test name: "e1_l13_cp2".
    std::string Name() const {
        std::string name = script.stem().string();
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    }
    friend void PrintTo(const LevelScriptRun& r, std::ostream* os) { *os << r.script.filename(); }
};

// Every such script in tests/scenario/<folder>/, in name order.
inline std::vector<LevelScriptRun> LevelScriptRuns(const std::string& folder) {
    std::vector<LevelScriptRun> runs;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(KIPPO_TEST_DIR) / "scenario" / folder)) {
        int episode = 0, number = 0;
        if (std::sscanf(file.path().filename().c_str(), "e%d-l%d", &episode, &number) != 2) continue;
        if (file.path().extension() != ".script") continue;
        runs.push_back({file.path(), std::to_string(episode) + "-" + std::to_string(number)});
    }
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.script < b.script; });
    return runs;
}

// A solution script as a player's input in a game that goes on afterwards: its final quit left
// out, its times moved by `shift` seconds (a level reached later than in the `--level` run the
// script was recorded in).
inline std::vector<platform::ScriptAction> SolutionInput(const std::filesystem::path& file, double shift = 0) {
    platform::ScriptParse parsed = platform::LoadScript(file.string());
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::vector<platform::ScriptAction> actions;
    for (platform::ScriptAction action : parsed.actions) {
        if (action.kind == platform::ScriptAction::Kind::Quit) continue;
        action.time += shift;
        actions.push_back(action);
    }
    return actions;
}

}  // namespace kippo::testing
