#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::platform {

// A bar filled from 0 (empty) to 1 (full).
class ProgressBar : public Component {
public:
    float value() const { return value_; }
    void SetValue(float value) { value_ = value < 0 ? 0 : (value > 1 ? 1 : value); }

private:
    float value_ = 0;
};

}  // namespace kippo::platform
