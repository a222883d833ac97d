#pragma once

#include "platform/input/Script.hpp"

namespace kippo::platform {
class Engine;
}

namespace kippo::app {

// Carries script actions (and the window's own input) into the engine, tracing each as "input".
class EngineScriptTarget : public platform::ScriptTarget {
public:
    explicit EngineScriptTarget(platform::Engine& engine) : engine_(engine) {}

    bool SetControl(std::string_view name, bool pressed) override;
    void SetBackKey(bool pressed) override;
    void SetFocus(bool hasFocus) override;
    void SetAppPaused(bool paused) override;
    void Screenshot(const std::string& file) override;
    void Quit() override;

private:
    platform::Engine& engine_;
};

}  // namespace kippo::app
