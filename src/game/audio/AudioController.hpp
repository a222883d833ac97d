#pragma once

#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::game {

// On every sound object: pauses and resumes its source with the level, keeps it silent while
// the player's switch for it is off, writes the trace line when it starts, and removes a
// sound object that does not loop once its time is up.
class AudioController : public platform::Component {
public:
    platform::Handle<platform::AudioSource> source;  // looked up when the component is created

    void OnGamePaused();
    void OnGameResume();
    // Nothing in the game calls these; they stay for sound objects that want them.
    void OnSoundMute();
    void OnSoundUnMute();

    // Called by the SoundManager once the source is set up and told to play. `isMusic` picks
    // the switch that silences it. A `lifetime` of 0 or more removes the object that many
    // seconds of game time later, not counting level pauses: a sound paused with the level
    // is still there to go on from where it was. A negative one keeps it until its scene ends.
    void Begin(std::string soundName, bool isMusic, double lifetime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplySwitches();
    void AnnounceOnceStarted();
    void ScheduleRemoval(double after);

    std::string soundName_;
    bool isMusic_ = false;
    bool mutedByCall_ = false;
    bool announced_ = false;
    bool pausedWithLevel_ = false;
    double removeAt_ = -1;     // game time; negative: never
    double lifeAtPause_ = -1;  // what was left of the lifetime when the level paused
};

}  // namespace kippo::game
