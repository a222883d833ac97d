#include "platform/audio/MixerLibrary.hpp"

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static SharedLibrary library(KIPPO_SDL2_MIXER_FILE);
    if (!library.Open(error)) return nullptr;
    static const MixerLibrary functions = [] {
        MixerLibrary f;
        KIPPO_BIND_FUNCTION(library, f, Mix_OpenAudio);
        KIPPO_BIND_FUNCTION(library, f, Mix_QuerySpec);
        KIPPO_BIND_FUNCTION(library, f, Mix_CloseAudio);
        KIPPO_BIND_FUNCTION(library, f, Mix_AllocateChannels);
        KIPPO_BIND_FUNCTION(library, f, Mix_SetPostMix);
        KIPPO_BIND_FUNCTION(library, f, Mix_QuickLoad_RAW);
        KIPPO_BIND_FUNCTION(library, f, Mix_FreeChunk);
        KIPPO_BIND_FUNCTION(library, f, Mix_PlayChannel);
        KIPPO_BIND_FUNCTION(library, f, Mix_HaltChannel);
        KIPPO_BIND_FUNCTION(library, f, Mix_Pause);
        KIPPO_BIND_FUNCTION(library, f, Mix_Resume);
        KIPPO_BIND_FUNCTION(library, f, Mix_Playing);
        KIPPO_BIND_FUNCTION(library, f, Mix_Volume);
        KIPPO_BIND_FUNCTION(library, f, Mix_SetPanning);
        KIPPO_BIND_FUNCTION(library, f, Mix_UnregisterAllEffects);
        return f;
    }();
    // A function missing (a library of another version) leaves it closed to the game.
    return library.Open(error) ? &functions : nullptr;
}

}  // namespace kippo::platform
