#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/EngineService.hpp"

namespace kippo::platform {
class Engine;
}

namespace kippo::content {

// The parts of the level scene that must hear "LevelStart": the camera, the HUD, the ball
// panel, the parallax layers and the tutorial, registered in that order. The level scene makes
// them before its level controller, so they are enabled before the level object raises the
// event. Each builder makes its part's objects in the scene being built.
class LevelSceneParts : public platform::EngineService {
public:
    using Builder = std::function<void(platform::Engine&)>;
    struct Part {
        std::string name;
        Builder build;
    };

    explicit LevelSceneParts(platform::Engine&) {}

    void Add(std::string name, Builder build) { parts_.push_back({std::move(name), std::move(build)}); }
    const std::vector<Part>& parts() const { return parts_; }

    void BuildAll(platform::Engine& engine) const {
        for (const Part& part : parts_) part.build(engine);
    }

private:
    std::vector<Part> parts_;
};

}  // namespace kippo::content
