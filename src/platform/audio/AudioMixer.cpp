/*
 * Keeps handles to the registered sources and the two bus volumes, and passes them to the sound
 * device once a frame. The device reads gains and the listener back through the mixer it is given
 * in Sync. Without a device the queries return 0 and the frame's end only tidies the list.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SdlMixerDevice.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {}

// The device goes first: it halts its channels and frees its chunks before SDL's audio closes.
AudioMixer::~AudioMixer() = default;

bool AudioMixer::OpenDevice() {
    if (device_) return true;
    std::string error;
    device_ = SdlMixerDevice::Open(error);
    if (!device_) Log::Warning("no sound device (" + error + "): the game plays silently");
    return device_ != nullptr;
}

int AudioMixer::busyChannels() const { return device_ ? device_->BusyChannels() : 0; }
size_t AudioMixer::deviceClips() const {
    return device_ ? device_->HeldClips() : 0;
}

// Only a handle is kept, so the mixer does not own the source, and a second call for the same
// source would list it twice.
void AudioMixer::Register(AudioSource& source) { sources_.emplace_back(source); }

void AudioMixer::Prepare(std::shared_ptr<const AudioClip> clip) {
    // Without a device the request is dropped, not saved for a later OpenDevice.
    if (device_) device_->Prepare(std::move(clip));
}

void AudioMixer::SetVolume(AudioSourceBus bus, float volume) {
    (bus == AudioSourceBus::Music ? musicVolume_ : soundVolume_) = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::volume(AudioSourceBus bus) const {
    return bus == AudioSourceBus::Music ? musicVolume_ : soundVolume_;
}

float AudioMixer::HeardGain(const AudioSource& source, std::optional<glm::vec3> listener) const {
    return source.Gain(listener) * volume(source.bus);
}

std::optional<AudioMixer::Listener> AudioMixer::listener() const {
    const Camera* camera = engine_.FindObjectOfType<Camera>();
    if (!camera) return std::nullopt;
    // View height times aspect is the full view width, halved here to measure from the centre.
    return Listener{camera->transform().position(), camera->viewHeight * Camera::kReferenceAspect / 2};
}

void AudioMixer::EndOfFrame() {
    // Handles whose source is gone are dropped before Sync, so the device is not given dead
    // entries.
    std::erase_if(sources_, [](const Handle<AudioSource>& source) { return !source; });
    if (device_) device_->Sync(sources_, *this);
}

}  // namespace kippo::platform
