#pragma once

#include <memory>

#include "GameSession.hpp"
#include "Options.hpp"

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
    // --script: false, with the fault named, when the script cannot be played.
    bool LoadScript();
    void Shutdown();

    Options options_;
    std::unique_ptr<GameSession> session_;
    bool dumpFailed_ = false;
};

}  // namespace kippo::app
