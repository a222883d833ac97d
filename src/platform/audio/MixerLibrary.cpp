/*
 * Fills a table of SDL_mixer function pointers from a library opened at run time, so callers reach
 * the mixer through that table.
 */
#include "platform/audio/MixerLibrary.hpp"

#include "platform/device/SharedLibrary.hpp"

namespace kippo::platform {

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    // A function-local static is built at the first call and lives until the program exits, so
    // every call works on the same library object.
    static SharedLibrary library(KIPPO_SDL2_MIXER_FILE);
    return library.Functions<MixerLibrary>(error, [](SharedLibrary& opened, MixerLibrary& f) {
        // A pointer declared in the struct needs its own line here, or it keeps its nullptr
        // default.
        KIPPO_BIND_FUNCTION(opened, f, Mix_OpenAudio);
        KIPPO_BIND_FUNCTION(opened, f, Mix_QuerySpec);
        KIPPO_BIND_FUNCTION(opened, f, Mix_CloseAudio);
        KIPPO_BIND_FUNCTION(opened, f, Mix_AllocateChannels);
        KIPPO_BIND_FUNCTION(opened, f, Mix_SetPostMix);
        KIPPO_BIND_FUNCTION(opened, f, Mix_QuickLoad_RAW);
        KIPPO_BIND_FUNCTION(opened, f, Mix_FreeChunk);
        KIPPO_BIND_FUNCTION(opened, f, Mix_PlayChannel);
        KIPPO_BIND_FUNCTION(opened, f, Mix_HaltChannel);
        KIPPO_BIND_FUNCTION(opened, f, Mix_Pause);
        KIPPO_BIND_FUNCTION(opened, f, Mix_Resume);
        KIPPO_BIND_FUNCTION(opened, f, Mix_Playing);
        KIPPO_BIND_FUNCTION(opened, f, Mix_Volume);
        KIPPO_BIND_FUNCTION(opened, f, Mix_SetPanning);
        KIPPO_BIND_FUNCTION(opened, f, Mix_UnregisterAllEffects);
    });
}

}  // namespace kippo::platform
