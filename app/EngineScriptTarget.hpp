#pragma once

#include "platform/input/Controls.hpp"
#include "platform/input/Script.hpp"
#include "platform/input/ScriptRecorder.hpp"

namespace kippo::platform {
class Engine;
}

namespace kippo::app {

// Carries script actions (and the window's own input) into the engine, tracing each as "input".
class EngineScriptTarget : public platform::ScriptTarget {
public:
    // With a recorder, every action that is not a control press is written to it too; control
    // presses reach the recorder from the controls themselves, however they were pressed.
    EngineScriptTarget(platform::Engine& engine, platform::ScriptRecorder* recorder = nullptr)
        : engine_(engine), recorder_(recorder) {}

    // A script's press: false only when no screen has the control. A press that the control
    // does not take (hidden, switched off) is noted in the log and counts as played, so a tap's
    // release still follows it.
    bool SetControl(std::string_view name, bool pressed) override;
    // The same press or release, traced the same way, telling whether the control took it.
    platform::Controls::Result Press(std::string_view name, bool pressed);
    void SetBackKey(bool pressed) override;
    void SetFocus(bool hasFocus) override;
    void SetAppPaused(bool paused) override;
    void Screenshot(const std::string& file) override;
    void Quit() override;
    void SetNetworkReachable(bool reachable) override;
    // Ends a recording that stopped without a quit action (--until, the window closed).
    void FinishRecording() {
        if (!quitRecorded_) Record(platform::ScriptAction::Kind::Quit);
        quitRecorded_ = true;
    }

private:
    void Record(platform::ScriptAction::Kind kind, std::string_view arg = {});

    platform::Engine& engine_;
    platform::ScriptRecorder* recorder_;
    bool quitRecorded_ = false;
};

}  // namespace kippo::app
