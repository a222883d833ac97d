#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EngineScriptTarget.hpp"
#include "platform/input/Script.hpp"
#include "platform/input/ScriptRecorder.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::app {

// The game run frame by frame: it owns the engine, the script player, the recorder of the
// player's actions and the script target. The program (headless and in a window), the level
// pilot and the tests all step the game through it, so they all see the same frames. The rules
// that a recorded script relies on to replay frame-exact live here and nowhere else:
//
// - a headless frame is exactly 1/60 s of unscaled game time;
// - whatever happens between two frames (a script line due at the next frame's time, a Tap, a
//   press by a tool or test) takes effect in the next frame and is recorded at that frame's time;
// - a tap is down for exactly one frame: pressed for the next frame, let go before the one after,
//   as a script's `tap` line does.
//
// Not to be confused with the SessionManager, the game's own clock for the daily gift.
class GameSession {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // Summed frame times drift by rounding; this keeps "2.5 s from now" on frame 150, not 151.
    static constexpr double kTimeTolerance = 1e-9;
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Level {
        int episode = 1;  // 1 to 3
        int number = 1;   // 1 to 20
    };

    // A bare engine with nothing registered: the stage of unit tests, which add what they test.
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::Engine& engine() { return *engine_; }
    const platform::Engine& engine() const { return *engine_; }
    EngineScriptTarget& target() { return target_; }

    // Registers the game's scenes, templates and event names. With a level, the game goes
    // straight into it once the menu has loaded, as `--level E-L` does.
    void RegisterGame(std::optional<Level> level = std::nullopt);
    // The game from its first scene, as the program starts it.
    void StartGame(std::optional<Level> level = std::nullopt) {
        RegisterGame(level);
        engine_->LoadSceneImmediately(0);
    }

    // Writes the player's actions from now on as a play script; false, with the reason, when
    // the file cannot be written.
    bool Record(const std::string& path, std::string& error);
    // Plays timed actions (times in seconds of unscaled game time since the start) from the next
    // frame on, in place of any script played so far.
    void Play(std::vector<platform::ScriptAction> actions);
    void StopPlaying() { player_.reset(); }

    // Actions from now until the next frame are recorded at the time of a frame `delta` long;
    // the window loop says so before it reads the frame's input.
    void PrepareFrame(double delta);
    // One frame: the script's due actions, the engine's frame, then the taps let go. Headless
    // frames are drawn only when a screenshot wants one; `draw` draws anyway (the window).
    void Frame(double delta = kFrame, bool draw = false);
    void Frames(int count);
    // Whole frames until `seconds` more of unscaled time have passed, or the game quit.
    void Step(double seconds);
    // Frames until `done` holds (checked before each frame), `maxSeconds` passed or the game
    // quit; whether `done` held.
    template <class Condition>
    bool RunUntil(Condition done, double maxSeconds) {
        const double end = Now() + maxSeconds;
        while (!done()) {
            if (engine_->quitRequested() || Now() + kTimeTolerance >= end) return false;
            Frame();
        }
        return true;
    }

    // Presses (or lets go of) an on-screen control for the next frame, as a script line does;
    // whether the control took it.
    bool Press(std::string_view control);
    void Release(std::string_view control);
    // Presses the control for the next frame only; false, with nothing pressed, when the control
    // does not take the press (not on screen yet, hidden, switched off). Runs no frame itself.
    bool Tap(std::string_view control);
    // A player's tap on a control as soon as it is shown: waits up to `maxSeconds` for the
    // control to take the press, then runs the tapped frame and one more, so the game has
    // answered the tap when it returns. False when the control never took the press.
    bool TapWhenShown(std::string_view control, double maxSeconds = 10);
    // As a script's `quit`: recorded, and the game stops after this frame.
    void Quit() { target_.Quit(); }

    double Now() const { return engine_->time().unscaledTime; }
    double GameTime() const { return engine_->time().time; }

    // The end of a run of the program: the recording closed with its quit, the application's
    // quit sent (the game saves), every object and service gone. The session is done then.
    void End();

private:
    std::unique_ptr<platform::Engine> engine_;
    platform::ScriptRecorder recorder_;  // closed unless Record was called
    EngineScriptTarget target_;
    std::optional<platform::ScriptPlayer> player_;
    std::vector<std::string> taps_;  // pressed for the coming frame, let go right after it
};

}  // namespace kippo::app
