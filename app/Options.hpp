#pragma once

#include <optional>
#include <string>

namespace kippo::app {

// The command line, parsed.
struct Options {
    bool headless = false;
    std::optional<double> until;  // seconds of unscaled game time
    std::string dataDir;
    std::optional<int> levelEpisode;  // --level E-L
    std::optional<int> levelNumber;
    std::string script;  // --script or --replay
    std::string record;
    std::string trace;
    std::string dumpState;
    bool listUi = false;
    bool checkLevels = false;
    std::string log;
    bool fullscreen = false;
    bool mute = false;
    std::string font;
};

enum class ParseOutcome { Run, ExitOk, ExitError };

// Fills `options`; prints the help text (ExitOk) or one line naming the fault (ExitError).
ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options& options);

}  // namespace kippo::app
