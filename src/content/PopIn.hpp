#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::content {

// Makes a picture pop into view each time it is shown: it grows from small with a little
// overshoot and, when `spin` is set, turns into place.
class PopIn : public platform::Component {
public:
    double duration = 0.35;
    float spin = 0;  // degrees it turns on the way in

protected:
    void OnEnable() override;
};

}  // namespace kippo::content
