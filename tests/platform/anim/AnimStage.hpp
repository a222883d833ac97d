#pragma once

#include "support/RowName.hpp"
#include <string>

#include "GameSession.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::testing {

// A bare headless engine for the animation kit: 1/60 s frames, log lines captured.
struct AnimStage {
    AnimStage() { platform::Log::SetEchoToStderr(false); }
    ~AnimStage() { platform::Log::SetEchoToStderr(true); }

    platform::GameObject& Object(const char* name, glm::vec3 position = {0, 0, 0}) {
        platform::GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        return object;
    }

    app::GameSession session;
    platform::Engine& engine = session.engine();
    platform::LogCapture log;
};

}  // namespace kippo::testing
