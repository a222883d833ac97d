#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// When enabled, loads SceneName after Delay seconds, directly: no loading sequence, no events.
class LoadScene : public platform::Component {
public:
    std::string SceneName;
    float Delay = 0;

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
