#pragma once

#include <functional>
#include <memory>

#include "Options.hpp"
#include "platform/input/ScriptRecorder.hpp"

namespace kippo::platform {
class Engine;
}

namespace kippo::app {

// Runs the game from the first scene: headless with fixed 1/60 s frames, or in a window.
class GameRunner {
public:
    explicit GameRunner(Options options);
    ~GameRunner();
    // The program's exit code.
    int Run();
    // For tests and tools: runs on the engine once the game's content is registered, before the
    // first scene (to play a test map in place of a level's own, say).
    void SetEngineSetup(std::function<void(platform::Engine&)> setup) { engineSetup_ = std::move(setup); }

private:
    int RunHeadless();
    int RunWindowed();
    int ListUi();
    bool Prepare();
    void Shutdown();

    Options options_;
    platform::ScriptRecorder recorder_;  // --record; closed when not asked for
    std::unique_ptr<platform::Engine> engine_;
    bool dumpFailed_ = false;
    std::function<void(platform::Engine&)> engineSetup_;
};

}  // namespace kippo::app
