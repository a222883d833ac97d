#pragma once

#include <cctype>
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

// Names a table row for GoogleTest from its description: "ping-pong comes back" -> ping_pong_comes_back.
inline std::string RowName(const char* what) {
    std::string name = what;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace kippo::testing
