#pragma once

#include "platform/scene/Component.hpp"

namespace kippo::content {

// Keeps its object standing upright in the world while its parent turns: a rolling ball's face
// stays readable while the ball's markings show the spin.
class KeepUpright : public platform::Component {
protected:
    void LateUpdate() override;
};

}  // namespace kippo::content
