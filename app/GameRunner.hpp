#pragma once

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
};

}  // namespace kippo::app
