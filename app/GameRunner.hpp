#pragma once

#include <functional>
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
    // For tools and tests: runs on the session's engine before the game is registered (a test
    // map put in place of the level's own, say).
    void SetEngineSetup(std::function<void(platform::Engine&)> setup) { engineSetup_ = std::move(setup); }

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
    std::function<void(platform::Engine&)> engineSetup_;
};

}  // namespace kippo::app
