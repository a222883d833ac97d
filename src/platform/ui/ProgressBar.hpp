#pragma once

#include <glm/glm.hpp>

#include "platform/render/Drawable.hpp"

namespace kippo::platform {

// A bar filled from 0 (empty) to 1 (full), left to right, over a darker track.
class ProgressBar : public Drawable {
public:
    float value() const { return value_; }
    void SetValue(float value) { value_ = value < 0 ? 0 : (value > 1 ? 1 : value); }

    glm::vec4 trackColor{0, 0, 0, 0.35f};
    glm::vec4 fillColor{1.0f, 0.8f, 0.2f, 1};
    float cornerRadius = 0;  // canvas units
    float padding = 0;       // gap between the track's edge and the fill

    void Draw(Painter& painter, const Frame& frame) override;

private:
    float value_ = 0;
};

}  // namespace kippo::platform
