#pragma once

#include "support/RowName.hpp"
#include <string>

#include "platform/scene/Engine.hpp"
#include "platform/scene/Log.hpp"
#include "platform/scene/Stepper.hpp"

namespace kippo::testing {

// A bare headless engine for the animation kit: 1/60 s frames, log lines captured.
struct AnimStage {
    AnimStage() : stepper(engine) { platform::Log::SetEchoToStderr(false); }
    ~AnimStage() { platform::Log::SetEchoToStderr(true); }

    platform::GameObject& Object(const char* name, glm::vec3 position = {0, 0, 0}) {
        platform::GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        return object;
    }

    platform::Engine engine;
    platform::Stepper stepper;
    platform::LogCapture log;
};

}  // namespace kippo::testing
