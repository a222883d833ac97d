/*
 * Feeds input actions to the engine, whether they come from a script or from the window loop, so
 * both take the same path. Control presses go to the Controls service and are traced only when
 * taken. The other actions are recorded if there is a recorder, then traced, then passed on to the
 * engine or one of its services.
 */
#include "EngineScriptTarget.hpp"

#include "platform/device/NetworkReachability.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Trace.hpp"

namespace kippo::app {
namespace {

void TraceInput(std::string_view action, std::string_view name = {}) {
    platform::Trace::Fields fields{{"action", action}};
    if (!name.empty()) fields["name"] = name;
    platform::Trace::Write("input", std::move(fields));
}

}  // namespace

platform::Controls::Result EngineScriptTarget::Press(std::string_view name, bool pressed) {
    platform::Controls::Result result = engine_.Service<platform::Controls>().Set(name, pressed);
    // Traced after the call, since only the result tells whether the control took the press.
    if (result == platform::Controls::Result::Done) TraceInput(pressed ? "press" : "release", name);
    return result;
}

bool EngineScriptTarget::SetControl(std::string_view name, bool pressed) {
    switch (Press(name, pressed)) {
        case platform::Controls::Result::Unknown: return false;
        case platform::Controls::Result::Ignored:
            platform::Log::Info("press \"" + std::string(name) + "\" had no effect: the control is hidden or switched off");
            return true;
        case platform::Controls::Result::Done: return true;
    }
    // The cases above have all returned; this gives any other value a result, counted as played.
    return true;
}

void EngineScriptTarget::Record(platform::ScriptAction::Kind kind, std::string_view arg) {
    // The recorder is optional; without one, actions are still traced and carried out.
    if (recorder_) recorder_->Record(kind, arg);
}

void EngineScriptTarget::SetBackKey(bool pressed) {
    Record(pressed ? platform::ScriptAction::Kind::BackDown : platform::ScriptAction::Kind::BackUp);
    TraceInput(pressed ? "back down" : "back up");
    engine_.input().SetKey(platform::KeyCode::Escape, pressed);
}

void EngineScriptTarget::SetFocus(bool hasFocus) {
    // Recorded before the engine reacts, so anything recorded during its reaction comes after the
    // cause.
    Record(hasFocus ? platform::ScriptAction::Kind::FocusGained : platform::ScriptAction::Kind::FocusLost);
    TraceInput(hasFocus ? "focus gained" : "focus lost");
    engine_.SendApplicationFocus(hasFocus);
}

void EngineScriptTarget::SetAppPaused(bool paused) {
    Record(paused ? platform::ScriptAction::Kind::AppPause : platform::ScriptAction::Kind::AppResume);
    TraceInput(paused ? "app pause" : "app resume");
    engine_.SendApplicationPause(paused);
}

void EngineScriptTarget::Screenshot(const std::string& file) {
    Record(platform::ScriptAction::Kind::Screenshot, file);
    TraceInput("screenshot", file);
    // This only requests the picture. GameSession::Frame sees the pending capture and draws that
    // frame even when it would otherwise skip drawing.
    engine_.Service<platform::Renderer>().RequestScreenshot(file);
}

void EngineScriptTarget::SetNetworkReachable(bool reachable) {
    Record(reachable ? platform::ScriptAction::Kind::NetworkUp : platform::ScriptAction::Kind::NetworkDown);
    TraceInput(reachable ? "network up" : "network down");
    engine_.Service<platform::NetworkReachability>().Force(reachable);
}

void EngineScriptTarget::Quit() {
    // The flag is shared with FinishRecording, which runs when the session ends: whichever comes
    // first writes the quit, and a recording gets only one. Repeated calls are still traced and
    // passed on.
    if (!quitRecorded_) Record(platform::ScriptAction::Kind::Quit);
    quitRecorded_ = true;
    TraceInput("quit");
    engine_.Quit();
}

}  // namespace kippo::app
