#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "EngineScriptTarget.hpp"
#include "content/GameContent.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/GameManager.hpp"
#include "platform/input/Controls.hpp"
#include "platform/input/Script.hpp"
#include "platform/scene/Engine.hpp"

namespace kippo::testing {

// The whole game in this process from its first scene, run frame by frame as `kipporoll
// --headless` runs it, with a player who taps on-screen controls once they take the press, or
// plays a script. Make the data folder (a SaveSandbox) before it: the first scene reads it.
class GameSession {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kLongestStart = 5;
    // Runs before the first scene: an ad network of the test's, a level shortcut...
    using Setup = std::function<void(platform::Engine&)>;

    explicit GameSession(const Setup& setup = {}) {
        content::RegisterGameContent(engine);
        if (setup) setup(engine);
        engine.LoadSceneImmediately(0);
        // Until "Splash" has made the bus, unless the first scene waits for a consent answer.
        while (!game::CurrentBus() && engine.time().unscaledTime < kLongestStart) Frame();
    }

    void Frame() {
        if (player) player->Apply(engine.time().unscaledTime + kFrame, target);
        engine.StepFrame(kFrame);
    }
    template <class Condition>
    bool RunUntil(Condition done, double seconds) {
        double end = engine.time().unscaledTime + seconds;
        while (!done()) {
            if (engine.time().unscaledTime >= end) return false;
            Frame();
        }
        return true;
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // Presses the control as soon as it takes the press, and lets go on the next frame.
    bool Tap(const std::string& control) {
        auto& controls = engine.Service<platform::Controls>();
        bool pressed = RunUntil([&] { return controls.Set(control, true) == platform::Controls::Result::Done; }, 10);
        Frame();
        controls.Set(control, false);
        Frame();
        return pressed;
    }
    // Whether an object of that name is up on screen.
    bool Shown(std::string_view name) const {
        platform::GameObject* object = engine.Find(name);
        return object && object->activeInHierarchy();
    }

    platform::Engine engine;
    app::EngineScriptTarget target{engine};
    std::optional<platform::ScriptPlayer> player;
};

}  // namespace kippo::testing
