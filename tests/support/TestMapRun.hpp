#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "GameRunner.hpp"
#include "content/levels/LevelMapOverride.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::testing {

// Plays assets/levels/test/<name>.tmj in place of level 1-1 with its solution script (or with
// `script` when given), in a
// child process as the program would (so no game state leaks into other tests), for at most
// `until` seconds. The child works in `dir`: its trace is t.jsonl, its error output stderr.txt,
// its save state in data/ and the state dump at exit in state.json. Returns its exit code.
inline int PlayTestMapInChild(const std::string& name, const std::filesystem::path& dir, double until = 60,
                              const std::string& script = "") {
    std::string levels = std::string(KIPPO_ASSETS_DIR) + "/levels/test/";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        FILE* err = std::freopen("stderr.txt", "w", stderr);
        (void)err;
        app::Options options;
        options.headless = true;
        options.until = until;
        options.dataDir = "data";
        options.levelEpisode = 1;
        options.levelNumber = 1;
        options.script = script.empty() ? levels + name + ".solution" : script;
        options.trace = "t.jsonl";
        options.dumpState = "state.json";
        app::GameRunner runner(options);
        runner.SetEngineSetup([&](platform::Engine& engine) {
            auto& map = engine.Service<content::LevelMapOverride>();
            map.file = levels + name + ".tmj";
            map.displayName = "assets/levels/test/" + name + ".tmj";
        });
        _exit(runner.Run());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kippo::testing
