#include "platform/audio/SdlMixerDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Log.hpp"

namespace kippo::platform {
namespace {

// A source at the edge of the view is panned this far towards its side, never fully: a sound
// heard in one ear only is unpleasant on headphones.
constexpr float kPanAtViewEdge = 0.7f;

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : chunks_) {
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerDevice::BusyChannels() const { return Mix_Playing(-1); }

SdlMixerDevice::Voice* SdlMixerDevice::Find(const AudioSource& source) {
    for (Voice& voice : voices_) {
        if (voice.channel >= 0 && voice.key == &source && voice.source) return &voice;
    }
    return nullptr;
}

int SdlMixerDevice::FreeChannel() const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!owned_[channel] && !Mix_Playing(channel)) return channel;
    }
    return -1;
}

Mix_Chunk* SdlMixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    std::vector<std::uint8_t> wav = clip->EncodeWav();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Error("the sound \"" + clip->name() + "\" cannot be played: " + Mix_GetError());
    // A clip that failed is remembered too, so it is not tried again every frame.
    chunks_.emplace(clip.get(), Chunk{clip, chunk});
    return chunk;
}

void SdlMixerDevice::Start(AudioSource& source) {
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    int channel = FreeChannel();
    if (channel < 0) return;  // every channel busy: this sound is not heard
    Mix_UnregisterAllEffects(channel);  // a former positional sound's panning
    if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) return;
    owned_[channel] = true;
    voices_.push_back({Handle<AudioSource>(source), &source, source.clip.get(), source.playCount(), channel, false,
                       source.loop});
}

void SdlMixerDevice::Release(Voice& voice, bool halt) {
    if (voice.channel < 0) return;
    // A looping channel would never go quiet by itself.
    if (halt || voice.looping) Mix_HaltChannel(voice.channel);
    owned_[voice.channel] = false;
    voice.channel = -1;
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
                    Mix_Pause(voice->channel);
                    voice->paused = true;
                }
                break;
            case AudioSource::State::Playing: {
                if (!voice) {
                    Start(*source);
                    voice = Find(*source);
                    if (!voice) break;
                } else if (voice->paused) {
                    Mix_Resume(voice->channel);
                    voice->paused = false;
                }
                std::optional<AudioMixer::Listener> ear;
                if (source->spatialBlend > 0) {
                    if (!listener) listener = mixer.listener();
                    ear = *listener;
                }
                float gain = source->Gain(ear ? std::optional<glm::vec3>(ear->position) : std::nullopt);
                Mix_Volume(voice->channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
                if (ear) {
                    float offset = source->transform().position().x - ear->position.x;
                    float pan = std::clamp(offset / std::max(ear->halfWidth, 1e-3f), -1.0f, 1.0f) * kPanAtViewEdge *
                                std::clamp(source->spatialBlend, 0.0f, 1.0f);
                    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
                    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
                    Mix_SetPanning(voice->channel, left, right);
                }
                break;
            }
        }
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.channel < 0; });
}

}  // namespace kippo::platform
