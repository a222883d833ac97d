#pragma once

#include <SDL_mixer.h>

#include <string>

namespace kippo::platform {

// The functions of SDL_mixer that the sound device calls, from the library opened when the
// first sound device opens (headless runs never open one). Each is named as in the library,
// so `mixer.Mix_Volume(channel, volume)` reads as the call it is.
struct MixerLibrary {
    decltype(&::Mix_OpenAudio) Mix_OpenAudio = nullptr;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_SetPostMix) Mix_SetPostMix = nullptr;
    decltype(&::Mix_QuickLoad_RAW) Mix_QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_PlayChannel) Mix_PlayChannel = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_Pause) Mix_Pause = nullptr;
    decltype(&::Mix_Resume) Mix_Resume = nullptr;
    decltype(&::Mix_Playing) Mix_Playing = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;
    decltype(&::Mix_SetPanning) Mix_SetPanning = nullptr;
    decltype(&::Mix_UnregisterAllEffects) Mix_UnregisterAllEffects = nullptr;

    // Opens the library at the first call; null, with the reason in `error`, when it cannot be.
    static const MixerLibrary* Load(std::string& error);
};

}  // namespace kippo::platform
