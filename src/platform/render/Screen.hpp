#pragma once

#include <glm/glm.hpp>

#include "platform/scene/EngineService.hpp"

namespace kippo::platform {

// The size of the screen in pixels: the window's drawing size, or the offscreen frame of a
// headless run (the 1280x720 reference unless set). Layout, hit testing and drawing all use it.
class Screen : public EngineService {
public:
    static constexpr glm::ivec2 kReference{1280, 720};

    explicit Screen(Engine&) {}

    glm::ivec2 size() const { return size_; }
    void SetSize(glm::ivec2 size) { size_ = glm::max(size, glm::ivec2(1)); }

private:
    glm::ivec2 size_ = kReference;
};

}  // namespace kippo::platform
