#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// In each scene: starts the scene's music 0.1 s after it is enabled.
class MusicPlayer : public platform::Component {
public:
    std::string MusicName;  // the music's name in the sound table

    void Play();

protected:
    void OnEnable() override;
};

}  // namespace kippo::game
