#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kippo::platform {

// One timed action of a play script: `TIME ACTION [ARG]`, TIME in seconds since start.
struct ScriptAction {
    enum class Kind { Press, Release, Tap, BackDown, BackUp, FocusLost, FocusGained, AppPause, AppResume, NetworkDown, NetworkUp,
                      Screenshot, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    std::string arg;  // the control name, or the screenshot file
    int line = 0;
};

std::string_view ScriptActionName(ScriptAction::Kind kind);
// The script text of one action, as `--record` writes it.
std::string FormatScriptAction(const ScriptAction& action);

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error;  // empty when the script is good; else names the file and line
    bool ok() const { return error.empty(); }
};

// Parses a whole script. `#` starts a comment; blank lines are skipped; times must not go back.
ScriptParse ParseScript(std::string_view text, std::string_view fileName);
ScriptParse LoadScript(const std::string& path);

// What a script acts on; the program supplies it.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // Presses or releases an on-screen control by name; false when there is no such control.
    virtual bool SetControl(std::string_view name, bool pressed) = 0;
    virtual void SetBackKey(bool pressed) = 0;
    virtual void SetFocus(bool hasFocus) = 0;
    virtual void SetAppPaused(bool paused) = 0;
    virtual void Screenshot(const std::string& file) = 0;
    virtual void Quit() = 0;
    // What the machine's network reachability reports from now on. A target that only plays
    // presses may leave it be.
    virtual void SetNetworkReachable(bool reachable) {}
};

// Plays a parsed script against a target, one frame at a time. A tap presses in the frame of
// its time and releases in the next one.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

    // Runs every action due at `now`, plus the releases of last frame's taps.
    void Apply(double now, ScriptTarget& target);
    bool finished() const { return next_ >= actions_.size() && pendingReleases_.empty(); }

private:
    void Run(const ScriptAction& action, ScriptTarget& target);

    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    std::vector<ScriptAction> pendingReleases_;
};

}  // namespace kippo::platform
