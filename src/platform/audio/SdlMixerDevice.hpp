#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/ClipRenderer.hpp"
#include "platform/audio/MixLimiter.hpp"
#include "platform/scene/Handle.hpp"

struct Mix_Chunk;

namespace kippo::platform {

class AudioSource;
struct MixerLibrary;

// The sound device through SDL_mixer: one mixer channel for each source that sounds. The
// sources own the playback clock (game time); once a frame Sync starts, pauses, resumes and
// halts channels to match them and sets each channel's loudness and panning. A channel is
// free again when no source owns it and it has gone quiet, so a clip that ends a little later
// on the device than in game time is never cut. The summed mix goes through a MixLimiter.
//
// Deferred clips are rendered on the device's worker (Prepare); a long one asked to sound
// before it is ready starts from its beginning once it is.
class SdlMixerDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kSampleRate = 44100;

    // Opens SDL's audio and the mixer; null, with the reason in `error`, when there is none.
    static std::unique_ptr<SdlMixerDevice> Open(std::string& error);
    ~SdlMixerDevice();
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    void Sync(const std::vector<Handle<AudioSource>>& sources, const AudioMixer& mixer);
    int BusyChannels() const;
    size_t HeldClips() const { return chunks_.size(); }
    // Starts rendering a deferred clip on the worker.
    void Prepare(std::shared_ptr<const AudioClip> clip);

private:
    struct Voice {
        Handle<AudioSource> source;
        const AudioSource* key;
        const AudioClip* clip;
        std::uint64_t playCount;
        int channel;  // -1 once released
        bool paused;
        bool looping;
    };

    SdlMixerDevice(const MixerLibrary& mixer, int sampleRate, int speakers);
    static void LimitMix(void* device, std::uint8_t* stream, int bytes);
    Voice* Find(const AudioSource& source);
    void Start(AudioSource& source);
    void Release(Voice& voice, bool halt);
    int FreeChannel() const;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    // The clip's samples at the headroom, in the device's rate and speakers; SDL's reason if not.
    std::string ToDeviceFormat(const AudioClip& clip, std::vector<std::uint8_t>& pcm) const;
    // A music track no source plays any more gives its device copy back (a few megabytes each);
    // it is made again from the clip if the track comes back.
    void ForgetQuietTracks();

    const MixerLibrary& mixer_;  // SDL_mixer, opened with the first device
    std::vector<Voice> voices_;
    bool voiceReleased_ = false;  // since the last Sync
    bool owned_[kChannels] = {};
    // An entry keeps its clip alive, so its key is never reused by another clip while it is here.
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk;
        std::vector<std::uint8_t> pcm;  // what the chunk plays, in the device's format
    };
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    int sampleRate_;      // the device's
    int speakers_;        // output channels
    MixLimiter limiter_;  // touched only by the device's audio thread once open
    ClipRenderer renderer_;
};

}  // namespace kippo::platform
