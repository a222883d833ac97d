#include "platform/audio/SdlMixerDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/MixerLibrary.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// A source at the edge of the view is panned this far towards its side, never fully: a sound
// heard in one ear only is unpleasant on headphones.
constexpr float kPanAtViewEdge = 0.7f;

// A clip not yet rendered that is at most this long is rendered on the spot when it must sound
// (a few milliseconds); a longer one (music) starts once the worker has it ready.
constexpr double kRenderOnTheSpot = 2.0;  // seconds

}  // namespace

// The device's mix, once SDL_mixer has summed its channels: back to full level, limited.
void SdlMixerDevice::LimitMix(void* device, Uint8* stream, int bytes) {
    auto& self = *static_cast<SdlMixerDevice*>(device);
    const auto frames = static_cast<size_t>(bytes) / sizeof(std::int16_t) / static_cast<size_t>(self.speakers_);
    self.limiter_.Process(reinterpret_cast<std::int16_t*>(stream), frames);
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string& error) {
    const MixerLibrary* library = MixerLibrary::Load(error);
    if (!library) return nullptr;
    const MixerLibrary& mixer = *library;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (mixer.Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = SDL_GetError();  // SDL_mixer's errors are SDL's
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mixer.Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        error = "the sound device offers no 16-bit output";
        mixer.Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer.Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(mixer, rate, channels));
    mixer.Mix_SetPostMix(&LimitMix, device.get());
    return device;
}

SdlMixerDevice::SdlMixerDevice(const MixerLibrary& mixer, int sampleRate, int speakers)
    : mixer_(mixer), sampleRate_(sampleRate), speakers_(speakers), limiter_(sampleRate, speakers) {}

SdlMixerDevice::~SdlMixerDevice() {
    mixer_.Mix_HaltChannel(-1);
    mixer_.Mix_SetPostMix(nullptr, nullptr);
    for (auto& [key, entry] : chunks_) {
        if (entry.chunk) mixer_.Mix_FreeChunk(entry.chunk);
    }
    mixer_.Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerDevice::BusyChannels() const {
    return mixer_.Mix_Playing(-1);
}

SdlMixerDevice::Voice* SdlMixerDevice::Find(const AudioSource& source) {
    for (Voice& voice : voices_) {
        if (voice.channel >= 0 && voice.key == &source && voice.source) return &voice;
    }
    return nullptr;
}

int SdlMixerDevice::FreeChannel() const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!owned_[channel] && !mixer_.Mix_Playing(channel)) return channel;
    }
    return -1;
}

void SdlMixerDevice::Prepare(std::shared_ptr<const AudioClip> clip) { renderer_.Prepare(std::move(clip)); }

std::string SdlMixerDevice::ToDeviceFormat(const AudioClip& clip, std::vector<std::uint8_t>& pcm) const {
    SDL_AudioCVT convert;
    int converts = SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, clip.sampleRate(), AUDIO_S16SYS,
                                     static_cast<Uint8>(speakers_), sampleRate_);
    if (converts < 0) return SDL_GetError();
    const std::vector<std::int16_t>& samples = clip.samples();
    const size_t bytes = samples.size() * sizeof(std::int16_t);
    pcm.resize(bytes * static_cast<size_t>(std::max(1, convert.len_mult)));
    // Every voice enters the mix at the limiter's headroom.
    auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = MixLimiter::IntoHeadroom(samples[i]);
    if (converts == 0) {
        pcm.resize(bytes);
        return {};
    }
    convert.buf = pcm.data();
    convert.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&convert) != 0) return SDL_GetError();
    pcm.resize(static_cast<size_t>(convert.len_cvt));
    return {};
}

Mix_Chunk* SdlMixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    if (!clip->rendered() && clip->length() > kRenderOnTheSpot) {
        renderer_.Prepare(clip, true);
        return nullptr;  // asked again next frame
    }
    // The chunk plays from one buffer in the device's own format: a long track is held once
    // more for the device, not also as a file and as SDL_mixer's copy of it.
    Chunk entry{clip, nullptr, {}};
    std::string error = ToDeviceFormat(*clip, entry.pcm);
    if (error.empty()) {
        entry.chunk = mixer_.Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        if (!entry.chunk) error = SDL_GetError();
    }
    if (!entry.chunk) {
        Log::Error("the sound \"" + clip->name() + "\" cannot be played: " + error);
        entry.pcm = {};
    }
    // A clip that failed is remembered too, so it is not tried again every frame.
    return chunks_.emplace(clip.get(), std::move(entry)).first->second.chunk;
}

void SdlMixerDevice::ForgetQuietTracks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        const Chunk& entry = it->second;
        bool heard = std::any_of(voices_.begin(), voices_.end(),
                                 [&](const Voice& voice) { return voice.clip == entry.clip.get(); });
        if (entry.chunk && !heard && entry.clip->length() > kRenderOnTheSpot) {
            mixer_.Mix_FreeChunk(entry.chunk);  // halts a channel still playing out its end
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlMixerDevice::Start(AudioSource& source) {
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    int channel = FreeChannel();
    if (channel < 0) return;  // every channel busy: this sound is not heard
    mixer_.Mix_UnregisterAllEffects(channel);  // a former positional sound's panning
    if (mixer_.Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) return;
    owned_[channel] = true;
    voices_.push_back({Handle<AudioSource>(source), &source, source.clip.get(), source.playCount(), channel, false,
                       source.loop});
}

void SdlMixerDevice::Release(Voice& voice, bool halt) {
    if (voice.channel < 0) return;
    // A looping channel would never go quiet by itself.
    if (halt || voice.looping) mixer_.Mix_HaltChannel(voice.channel);
    owned_[voice.channel] = false;
    voice.channel = -1;
    voiceReleased_ = true;
}

void SdlMixerDevice::Sync(const std::vector<Handle<AudioSource>>& sources, const AudioMixer& mixer) {
    for (Voice& voice : voices_) {
        if (!voice.source) Release(voice, true);  // its object was destroyed
    }
    std::optional<std::optional<AudioMixer::Listener>> listener;  // looked up once, when needed
    for (const Handle<AudioSource>& handle : sources) {
        AudioSource* source = handle.Get();
        if (!source) continue;
        Voice* voice = Find(*source);
        if (voice && (voice->playCount != source->playCount() || voice->clip != source->clip.get())) {
            Release(*voice, true);  // stopped or restarted
            voice = nullptr;
        }
        switch (source->state()) {
            case AudioSource::State::Waiting: break;
            case AudioSource::State::Stopped:
                if (voice) Release(*voice, false);  // over: let the device play out its last samples
                break;
            case AudioSource::State::Paused:
                if (voice && !voice->paused) {
                    mixer_.Mix_Pause(voice->channel);
                    voice->paused = true;
                }
                break;
            case AudioSource::State::Playing: {
                if (!voice) {
                    Start(*source);
                    voice = Find(*source);
                    if (!voice) break;
                } else if (voice->paused) {
                    mixer_.Mix_Resume(voice->channel);
                    voice->paused = false;
                }
                std::optional<AudioMixer::Listener> ear;
                if (source->spatialBlend > 0) {
                    if (!listener) listener = mixer.listener();
                    ear = *listener;
                }
                float gain = mixer.HeardGain(*source, ear ? std::optional<glm::vec3>(ear->position) : std::nullopt);
                mixer_.Mix_Volume(voice->channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
                if (ear) {
                    float offset = source->transform().position().x - ear->position.x;
                    float pan = std::clamp(offset / std::max(ear->halfWidth, 1e-3f), -1.0f, 1.0f) * kPanAtViewEdge *
                                std::clamp(source->spatialBlend, 0.0f, 1.0f);
                    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
                    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
                    mixer_.Mix_SetPanning(voice->channel, left, right);
                }
                break;
            }
        }
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.channel < 0; });
    // Only a voice that went can leave a track unheard.
    if (voiceReleased_) ForgetQuietTracks();
    voiceReleased_ = false;
}

}  // namespace kippo::platform
