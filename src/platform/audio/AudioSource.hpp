#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/Component.hpp"

namespace kippo::platform {

// How a positional source fades between minDistance and maxDistance.
enum class AudioRolloffMode {
    Logarithmic,  // minDistance / distance: a natural fall-off that never reaches silence
    Linear,       // full volume at minDistance down to silence at maxDistance
    Custom,       // no curve can be drawn for it here: behaves as Linear
};

// Plays a clip from its object's position. The playback clock is game time: a source sounds for
// its clip's length of game time, waits out a delay in game time and keeps its position while
// paused. So with the silent mixer (headless runs, no sound device) sources still start, end,
// loop and pause exactly as they would be heard; the sound device only follows them.
//
// The fields are the editor-set settings; changes apply from the next frame. Disabling the
// component or its object stops it.
class AudioSource : public Component {
public:
    enum class State {
        Stopped,  // never played, stopped, or a clip that does not loop is over
        Waiting,  // PlayDelayed: the delay is not over yet
        Playing,
        Paused,   // keeps its position (and what is left of a delay) until UnPause
    };

    // Which of the player's volume sliders the source follows (AudioMixer::SetVolume).
    enum class Bus { Sound, Music };

    std::shared_ptr<const AudioClip> clip;
    Bus bus = Bus::Sound;
    bool loop = false;
    float volume = 1;        // 0..1
    float spatialBlend = 0;  // 0: heard the same everywhere (2D); 1: fully positional (3D)
    float minDistance = 1;   // world units
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool mute = false;

    // From the start of the clip, now. Without a clip (or with an empty one) nothing plays.
    void Play();
    // From the start of the clip once `delay` seconds of game time have passed.
    void PlayDelayed(double delay);
    void Pause();
    void UnPause();
    void Stop();

    State state() const;
    bool isPlaying() const { return state() == State::Playing; }
    // Position in the clip, seconds; 0 while stopped or waiting.
    double time() const;

    // Changes on every Play, PlayDelayed and Stop, so the sound device tells a restart from a
    // source that simply goes on.
    std::uint64_t playCount() const { return playCount_; }

    // Loudness 0..1 as heard at `listener`: volume and mute, with the distance fall-off blended
    // in by spatialBlend. With no listener a positional source is heard as a 2D one.
    float Gain(std::optional<glm::vec3> listener) const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    double Now() const;
    // Seconds since the clip's start; negative while a delay runs. Not wrapped for loops.
    double Position() const;

    bool active_ = false;  // between a play and a stop
    bool paused_ = false;
    double anchorTime_ = 0;      // game time at which anchorPosition_ held
    double anchorPosition_ = 0;  // Position() at anchorTime_
    std::uint64_t playCount_ = 0;
};

}  // namespace kippo::platform
