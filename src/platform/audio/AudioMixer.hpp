#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/EngineService.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Handle.hpp"

namespace kippo::platform {

class AudioClip;
class Engine;
using AudioSourceBus = AudioSource::Bus;
class SdlMixerDevice;

// The engine's audio: every audio source registers here. Without a sound device the mixer is
// silent: sources keep their game-time playback (so headless runs and tests see sounds start,
// end, loop and pause) and nothing is heard. Once OpenDevice succeeds, the sound device follows
// the sources at the end of every frame.
//
// The ear is the world camera: positional sources fade with their distance from it. With no
// camera in the scene they are heard as 2D sources.
class AudioMixer : public EngineService {
public:
    explicit AudioMixer(Engine& engine);
    ~AudioMixer() override;

    // For windowed runs. When no sound device can be opened, writes one log line and stays
    // silent; false then. True at once when the device is already open.
    bool OpenDevice();
    bool hasDevice() const { return device_ != nullptr; }
    // The device's count of channels sounding or paused; 0 when silent. For checks and tests.
    int busyChannels() const;
    // How many clips the device holds in its own format (a track no one plays is given back).
    size_t deviceClips() const;

    void Register(AudioSource& source);
    // Gets a deferred clip ready to be heard, away from the frame loop. Silent: does nothing, so
    // a game nobody hears never renders its sounds.
    void Prepare(std::shared_ptr<const AudioClip> clip);

    struct Listener {
        glm::vec3 position;
        float halfWidth;  // half the camera's view width: a source this far aside is panned hard
    };
    std::optional<Listener> listener() const;

    // The player's volume of a bus, 0..1 (kept in range), over every source on it.
    void SetVolume(AudioSourceBus bus, float volume);
    float volume(AudioSourceBus bus) const;
    // What the device plays a source at: its own gain as heard at `listener`, times its bus's volume.
    float HeardGain(const AudioSource& source, std::optional<glm::vec3> listener) const;

    void EndOfFrame() override;

private:
    Engine& engine_;
    std::vector<Handle<AudioSource>> sources_;
    std::unique_ptr<SdlMixerDevice> device_;
    float soundVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace kippo::platform
