#pragma once

#include <string>

#include "platform/scene/Component.hpp"

namespace kippo::game {

// A trigger zone of a level that changes the music as a ball enters it: at the boss arena's
// entrance it switches to the fight's track (content's kBossMusic). With that music already
// playing nothing happens, so crossing the line again does not start the tune over; a replay
// or the next level starts on its episode's track again, since the level scene's MusicPlayer
// plays it.
class MusicZone : public platform::Component {
public:
    std::string MusicName;  // editor-set: the track's name in the sound table

protected:
    void OnEnable() override;  // the track is made before the ball gets there
    void OnTriggerEnter2D(platform::Collider& other) override;
};

}  // namespace kippo::game
